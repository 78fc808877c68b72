#include "platform/files/IniFileStore.h"

// Texts stay UTF-8 bytes from the file to the game, so only the char form of the library is
// used; without SI_NO_CONVERSION the header asks for a UTF conversion library that Debian does
// not ship. Debian's header also hides the template bodies unless asked: with them here the
// game needs no libsimpleini (and none of the ICU it drags in) at link time.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace velmora {

namespace {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string trimBlanks(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string withoutChar(std::string text, char unwanted) {
    std::erase(text, unwanted);
    return text;
}

// Section and key names go to the file unquoted, so they are cut to what the parser would
// read back: no ']' inside a section header, no '=' inside a key, no blanks around either,
// and no key that would start a section header or a comment line.
std::string sectionName(std::string_view section) {
    return trimBlanks(withoutChar(stripControlChars(section), ']'));
}

std::string keyName(std::string_view key) {
    std::string name = trimBlanks(withoutChar(stripControlChars(key), '='));
    const auto start = name.find_first_not_of("[;# ");
    return start == std::string::npos ? std::string{} : name.substr(start);
}

// The parser takes one pair of quotes off a value that starts and ends with one. The library
// adds those quotes itself only around values with outer blanks, so a value like "abc" (with
// its quotes) needs its own pair or it would come back as abc.
bool losesQuotesOnReload(const std::string& value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

}  // namespace

// The last file a session read and left unchanged, kept parsed: the start-up opens the
// settings file twice and every round opens it again, and parsing the whole bank costs
// far more than reading it. Taken only when the file holds exactly the same bytes.
struct IniFileStore::Parsed {
    std::filesystem::path file;
    std::string content;
    std::unique_ptr<CSimpleIniA> ini;
};

namespace {

std::unique_ptr<CSimpleIniA> emptyIni() {
    auto ini = std::make_unique<CSimpleIniA>();
    ini->SetUnicode(true);
    ini->SetMultiKey(false);
    ini->SetMultiLine(false);
    ini->SetQuotes(true);
    return ini;
}

class IniFileSession : public IniSession {
  public:
    IniFileSession(std::filesystem::path folder, std::filesystem::path file, WriteSeam seam,
                   std::shared_ptr<IniFileStore::Parsed> parsed)
        : folder_(std::move(folder)),
          file_(std::move(file)),
          seam_(std::move(seam)),
          parsed_(std::move(parsed)) {
        content_ = readFile(file_);
        if (content_ && parsed_->ini && parsed_->file == file_ && parsed_->content == *content_) {
            ini_ = std::move(parsed_->ini);
            return;
        }
        ini_ = emptyIni();
        // The library takes off a UTF-8 BOM and reads CRLF line ends by itself. A file it
        // cannot take at all is a file we do not have.
        if (content_) {
            if (ini_->LoadData(*content_) < 0) ini_->Reset();
        }
    }

    ~IniFileSession() override {
        // Only a parse of the bytes on disk is kept: never one holding unsaved writes, nor
        // one changed by a save (the next open parses what was written).
        if (!changed_ && content_) {
            parsed_->file = file_;
            parsed_->content = std::move(*content_);
            parsed_->ini = std::move(ini_);
        }
    }

    bool hasSection(const std::string& section) const override {
        return ini_->SectionExists(sectionName(section).c_str());
    }

    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultValue) const override {
        const std::string k = keyName(key);
        if (k.empty()) return defaultValue;
        const char* value = ini_->GetValue(sectionName(section).c_str(), k.c_str(), nullptr);
        return value ? std::string(value) : defaultValue;
    }

    void write(const std::string& section, const std::string& key,
               const std::string& value) override {
        const std::string s = sectionName(section);
        const std::string k = keyName(key);
        if (k.empty()) return;
        const std::string v = stripControlChars(value);
        const char* current = ini_->GetValue(s.c_str(), k.c_str(), nullptr);
        if (current && v == current) return;
        if (ini_->SetValue(s.c_str(), k.c_str(), v.c_str()) >= 0) {
            dirty_ = true;
            changed_ = true;
            startText_.reset();
        }
    }

    bool startFrom(const std::string& text) override {
        if (content_ || dirty_) return false;
        auto ini = emptyIni();
        if (ini->LoadData(text) < 0) return false;
        ini_ = std::move(ini);
        startText_ = text;
        dirty_ = true;
        changed_ = true;
        return true;
    }

    bool close() override {
        if (!dirty_) return true;
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) return false;

        // A file started from a text is that text, which its parse was made from.
        std::string content;
        if (startText_) {
            content = *startText_;
        } else if (!render(content)) {
            return false;
        }
        // A file made from nothing that can be made again need not wait for the disk; a file
        // that was there holds what the player left in it, and does.
        const bool flush = !(madeAgain_ && !content_);
        if (!writeFileAtomically(file_, content, seam_, flush)) return false;
        dirty_ = false;
        if (startText_) {
            // What is on the disk now is what was parsed: the parse can be kept.
            content_ = std::move(*startText_);
            startText_.reset();
            changed_ = false;
        }
        return true;
    }

    void canBeMadeAgain() override { madeAgain_ = true; }

  private:
    struct Protected {
        std::string section, key, value;
    };

    bool render(std::string& content) {
        std::vector<Protected> wrapped;
        CSimpleIniA::TNamesDepend sections;
        ini_->GetAllSections(sections);
        for (const auto& section : sections) {
            CSimpleIniA::TNamesDepend keys;
            ini_->GetAllKeys(section.pItem, keys);
            for (const auto& key : keys) {
                const char* value = ini_->GetValue(section.pItem, key.pItem, nullptr);
                if (value && losesQuotesOnReload(value)) {
                    wrapped.push_back({section.pItem, key.pItem, value});
                }
            }
        }
        for (const auto& entry : wrapped) {
            const std::string quoted = '"' + entry.value + '"';
            ini_->SetValue(entry.section.c_str(), entry.key.c_str(), quoted.c_str());
        }
        const bool saved = ini_->Save(content, false) >= 0;
        for (const auto& entry : wrapped) {
            ini_->SetValue(entry.section.c_str(), entry.key.c_str(), entry.value.c_str());
        }
        return saved;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    WriteSeam seam_;
    std::shared_ptr<IniFileStore::Parsed> parsed_;
    std::optional<std::string> content_;
    std::unique_ptr<CSimpleIniA> ini_;
    bool dirty_ = false;
    bool changed_ = false;  // written to since it was read, saved or not
    bool madeAgain_ = false;
    std::optional<std::string> startText_;
};

}  // namespace

std::string stripControlChars(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (!isControl(c)) clean.push_back(c);
    }
    return clean;
}

IniFileStore::IniFileStore(std::filesystem::path dataFolder, WriteSeam seam)
    : folder_(std::move(dataFolder)), seam_(std::move(seam)), parsed_(std::make_shared<Parsed>()) {}

IniFileStore::~IniFileStore() = default;

std::unique_ptr<IniSession> IniFileStore::open(const std::string& fileName) {
    return std::make_unique<IniFileSession>(folder_, folder_ / fileName, seam_, parsed_);
}

}  // namespace velmora
