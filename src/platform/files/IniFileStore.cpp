#include "platform/files/IniFileStore.h"

// Texts stay UTF-8 bytes from the file to the game, so only the char form of the library is
// used; without SI_NO_CONVERSION the header asks for a UTF conversion library that Debian does
// not ship. Debian's header also hides the template bodies unless asked: with them here the
// game needs no libsimpleini (and none of the ICU it drags in) at link time.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/FileLock.h"
#include "platform/files/Utf16Text.h"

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
bool losesQuotesOnReload(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

}  // namespace

// What the store and its sessions share: the kept parse, and the locks this store holds, so
// a session saving under a lock its store already holds does not wait for itself.
struct IniFileStore::Shared {
    // The last file a session read and left unchanged, kept parsed: the start-up opens the
    // settings file twice and every round opens it again, and parsing the whole bank costs
    // far more than reading it. Taken only when the file holds exactly the same bytes.
    struct Parsed {
        std::filesystem::path file;
        FileContent content;
        std::unique_ptr<CSimpleIniA> ini;
    };
    struct Lock {
        int depth = 0;
        std::optional<FileLock> lock;
    };
    Parsed parsed;
    std::map<std::string, Lock> held;
};

IniFileStore::Held::Held(std::shared_ptr<Shared> shared, std::string key)
    : shared_(std::move(shared)), key_(std::move(key)) {}

IniFileStore::Held::Held(Held&& other) noexcept
    : shared_(std::move(other.shared_)), key_(std::move(other.key_)) {}

IniFileStore::Held::~Held() {
    if (!shared_) return;
    const auto it = shared_->held.find(key_);
    if (it != shared_->held.end() && --it->second.depth == 0) shared_->held.erase(it);
}

namespace {

std::optional<IniFileStore::Held> lockIn(const std::shared_ptr<IniFileStore::Shared>& shared,
                                         const std::filesystem::path& file) {
    if (!file.has_parent_path()) return std::nullopt;  // a store without a folder
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return std::nullopt;
    // Beside the file the saves replace: two links to one file share one lock.
    const auto target = linkTarget(file);
    if (!target) return std::nullopt;
    const std::string key = target->string() + ".lock";
    auto& entry = shared->held[key];
    if (entry.depth == 0) {
        entry.lock = FileLock::take(key);
        if (!entry.lock) {
            shared->held.erase(key);
            return std::nullopt;
        }
    }
    ++entry.depth;
    return IniFileStore::Held(shared, key);
}

std::unique_ptr<CSimpleIniA> emptyIni() {
    auto ini = std::make_unique<CSimpleIniA>();
    ini->SetUnicode(true);
    ini->SetMultiKey(false);
    ini->SetMultiLine(false);
    ini->SetQuotes(true);
    return ini;
}

// The library reads a text up to its first NUL byte, so one NUL would hide the rest of the
// file and the next save would drop it. A NUL is read as the replacement character instead,
// as any byte that is not text: only the line that holds it is damaged.
std::unique_ptr<CSimpleIniA> parse(const std::string& fileBytes) {
    // A UTF-16 file is read as the text it holds; the next save writes that text as UTF-8,
    // the form the game writes every file in.
    const std::optional<std::string> fromUtf16 = utf8FromUtf16(fileBytes);
    const std::string& bytes = fromUtf16 ? *fromUtf16 : fileBytes;
    auto ini = emptyIni();
    const bool hasNul = bytes.find('\0') != std::string::npos;
    std::string replaced;
    if (hasNul) {
        replaced.reserve(bytes.size() + 16);
        for (const char c : bytes) {
            if (c == '\0') {
                replaced += "\uFFFD";
            } else {
                replaced += c;
            }
        }
    }
    // The library takes off a UTF-8 BOM and reads CRLF line ends by itself. A file it
    // cannot take at all is a file we do not have.
    if (!bytes.empty() && ini->LoadData(hasNul ? replaced : bytes) < 0) ini->Reset();
    return ini;
}

// One write of a session, kept so that it can be made again on a file another copy saved.
struct Write {
    std::string section, key, value;
};

// Every key of from that to lacks, with its value: what a file made from a text still
// needs once another copy made the file first.
void addMissing(const CSimpleIniA& from, CSimpleIniA& to) {
    CSimpleIniA::TNamesDepend sections;
    from.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        from.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& key : keys) {
            if (to.GetValue(section.pItem, key.pItem, nullptr)) continue;
            to.SetValue(section.pItem, key.pItem, from.GetValue(section.pItem, key.pItem));
        }
    }
}

class IniFileSession : public IniSession {
  public:
    IniFileSession(std::filesystem::path folder, std::filesystem::path file, WriteSeam seam,
                   std::shared_ptr<IniFileStore::Shared> shared)
        : folder_(std::move(folder)),
          file_(std::move(file)),
          seam_(std::move(seam)),
          shared_(std::move(shared)) {
        content_ = readDataFile(file_);
        ini_ = parsedOrFresh(content_);
    }

    ~IniFileSession() override {
        // Only a parse of the bytes on disk is kept: never one holding unsaved writes, nor
        // one changed by a save (the next open parses what was written).
        if (!changed_ && content_.state != FileContent::State::Missing) {
            auto& parsed = shared_->parsed;
            parsed.file = file_;
            parsed.content = std::move(content_);
            parsed.ini = std::move(ini_);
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
        // Kept even when it changes nothing here: on a file another copy saved meanwhile,
        // it may.
        writes_.push_back({s, k, v});
        const char* current = ini_->GetValue(s.c_str(), k.c_str(), nullptr);
        if (current && v == current) return;
        if (ini_->SetValue(s.c_str(), k.c_str(), v.c_str()) >= 0) {
            dirty_ = true;
            changed_ = true;
            startText_.reset();
        }
    }

    bool startFrom(const std::string& text) override {
        if (content_.state != FileContent::State::Missing || dirty_) return false;
        auto ini = emptyIni();
        if (ini->LoadData(text) < 0) return false;
        ini_ = std::move(ini);
        startText_ = text;
        seed_ = text;
        dirty_ = true;
        changed_ = true;
        return true;
    }

    bool close() override {
        if (!dirty_) return true;
        // What was read of a file that could not be read whole is not all the player kept.
        if (content_.state == FileContent::State::Partial || file_.empty()) return false;
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) return false;
        const auto held = lockIn(shared_, file_);
        if (!held) return false;
        // Under the lock, the file is as the last save of any copy left it.
        const FileContent now = readDataFile(file_);
        if (now.state == FileContent::State::Partial) return false;
        if (now != content_) mergeOnto(now);

        // A file started from a text is that text, which its parse was made from.
        std::string content;
        if (startText_) {
            content = *startText_;
        } else if (!render(content)) {
            return false;
        }
        // A file made from nothing that can be made again need not wait for the disk; a file
        // that was there holds what the player left in it, and does.
        const bool flush = !(madeAgain_ && content_.state == FileContent::State::Missing);
        if (!writeFileAtomically(file_, content, seam_, flush)) return false;
        dirty_ = false;
        if (startText_) {
            // What is on the disk now is what was parsed: the parse can be kept.
            content_ = {FileContent::State::Whole, std::move(*startText_)};
            startText_.reset();
            changed_ = false;
        }
        return true;
    }

    void canBeMadeAgain() override { madeAgain_ = true; }

  private:
    std::unique_ptr<CSimpleIniA> parsedOrFresh(const FileContent& content) {
        auto& parsed = shared_->parsed;
        if (parsed.ini && parsed.file == file_ && parsed.content == content) {
            return std::move(parsed.ini);
        }
        return parse(content.bytes);
    }

    // Another copy saved the file since this session read it: this session's writes are
    // made again on what that copy left, and a file this session was to make from a text
    // only gains from the text what the other copy's file lacks.
    void mergeOnto(const FileContent& now) {
        auto fresh = parse(now.bytes);
        if (seed_) {
            auto seeded = emptyIni();
            if (seeded->LoadData(*seed_) >= 0) addMissing(*seeded, *fresh);
        }
        for (const Write& w : writes_) {
            fresh->SetValue(w.section.c_str(), w.key.c_str(), w.value.c_str());
        }
        ini_ = std::move(fresh);
        content_ = now;
        startText_.reset();
    }

    bool render(std::string& content) {
        std::vector<Write> wrapped;
        CSimpleIniA::TNamesDepend sections;
        ini_->GetAllSections(sections);
        for (const auto& section : sections) {
            // The section's own map, walked once: a lookup of every key by name costs a big
            // file as much again as its parse.
            const CSimpleIniA::TKeyVal* keys = ini_->GetSection(section.pItem);
            if (!keys) continue;
            for (const auto& [key, value] : *keys) {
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
    std::shared_ptr<IniFileStore::Shared> shared_;
    FileContent content_;
    std::unique_ptr<CSimpleIniA> ini_;
    std::vector<Write> writes_;
    bool dirty_ = false;
    bool changed_ = false;  // written to since it was read, saved or not
    bool madeAgain_ = false;
    std::optional<std::string> startText_;
    // The text this session started the file from, for a merge.
    std::optional<std::string> seed_;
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
    : folder_(std::move(dataFolder)), seam_(std::move(seam)), shared_(std::make_shared<Shared>()) {}

IniFileStore::~IniFileStore() = default;

std::unique_ptr<IniSession> IniFileStore::open(const std::string& fileName) {
    // Without a folder there is no file to read, and nowhere a save could go: never the
    // current folder, where the next start would not look.
    const std::filesystem::path file =
        folder_.empty() ? std::filesystem::path() : folder_ / fileName;
    return std::make_unique<IniFileSession>(folder_, file, seam_, shared_);
}

std::optional<IniFileStore::Held> IniFileStore::lock(const std::string& fileName) {
    return lockIn(shared_, folder_ / fileName);
}

}  // namespace velmora
