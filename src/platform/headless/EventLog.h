#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "platform/Fields.h"

namespace velmora {

// Prints one JSON object a line: "frame", "event", then the event's own fields.
class EventLog {
  public:
    EventLog(std::ostream& out, std::function<long long()> frame)
        : out_(out), frame_(std::move(frame)) {}

    void event(const std::string& name, const Fields& fields = {});
    // A line whose fields after "event" are already JSON text ("key": value, ...).
    void rawEvent(const std::string& name, const std::string& jsonFields);

  private:
    std::ostream& out_;
    std::function<long long()> frame_;
};

}  // namespace velmora
