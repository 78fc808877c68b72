/*
 * Builds each event as one line of text and flushes it at once; event() joins the fields and
 * leaves the frame around them to rawEvent().
 */
#include "platform/headless/EventLog.h"

#include "platform/headless/Json.h"

namespace velmora {

void EventLog::event(const std::string& name, const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += ',';
        body += json::quote(key) + ':' + json::value(value);
    }
    rawEvent(name, body);
}

void EventLog::rawEvent(const std::string& name, const std::string& jsonFields) {
    out_ << "{\"frame\":" << frame_() << ",\"event\":" << json::quote(name);
    // Without fields there must be no comma either, or the line would not be JSON.
    if (!jsonFields.empty()) out_ << ',' << jsonFields;
    out_ << "}\n";
    out_.flush();
}

}  // namespace velmora
