// The settings store keeps its last clean parse of a file for the next opening: every
// opening must still see exactly what the file holds then, whoever changed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/IniFileStore.h"
#include "support/Harness.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

void writeRaw(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string nameIn(IniFileStore& store) {
    return store.open("config.ini")->read("Geral", "nome", "<none>");
}

TEST(SettingsReuse, EveryOpeningSeesTheFileAsItIsNow) {
    struct Case {
        const char* what;
        // Runs between a first reading of the file and the next one.
        std::function<void(IniFileStore& store, const fs::path& dir)> between;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing changed", [](IniFileStore&, const fs::path&) {}, "Ana"},
        {"edited by hand to the same length",
         [](IniFileStore&, const fs::path& dir) {
             // Both texts are 17 bytes long, so a check by file size alone would take the old
             // parse for current and still answer "Ana".
             writeRaw(dir / "config.ini", "[Geral]\nnome=Bia\n");
         },
         "Bia"},
        {"saved by another store on the folder",
         [](IniFileStore&, const fs::path& dir) {
             IniFileStore other(dir);
             auto s = other.open("config.ini");
             s->write("Geral", "nome", "Caio");
             // An ASSERT inside a lambda returns from the lambda alone, so after a failure here
             // the loop below still runs its own checks for this case.
             ASSERT_TRUE(s->close());
         },
         "Caio"},
        {"saved by a session of this store",
         [](IniFileStore& store, const fs::path&) {
             auto s = store.open("config.ini");
             s->write("Geral", "nome", "Duda");
             ASSERT_TRUE(s->close());
         },
         "Duda"},
        {"written but dropped without closing",
         [](IniFileStore& store, const fs::path&) {
             // The session is destroyed at the end of the lambda without a close, so "Eva" must
             // reach neither the file nor the parse kept for the next opening.
             auto s = store.open("config.ini");
             s->write("Geral", "nome", "Eva");
         },
         "Ana"},
        {"written, then the save failed on a full disk",
         [](IniFileStore&, const fs::path& dir) {
             WriteSeam full;
             // Stands in for the system's write and fails the way POSIX write does, with -1 and
             // errno set, so close has an error to report.
             full.write = [](int, const void*, std::size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
             IniFileStore failing(dir, full);
             auto s = failing.open("config.ini");
             s->write("Geral", "nome", "Fabi");
             EXPECT_FALSE(s->close());
             // The store whose save failed must also fall back to what is on disk, not to the
             // unsaved "Fabi".
             EXPECT_EQ(nameIn(failing), "Ana");
         },
         "Ana"},
        {"removed", [](IniFileStore&, const fs::path& dir) { fs::remove(dir / "config.ini"); },
         "<none>"},
        {"replaced by a folder",
         [](IniFileStore&, const fs::path& dir) {
             // The file has to go first, because create_directory cannot put a folder where a
             // regular file stands.
             fs::remove(dir / "config.ini");
             fs::create_directory(dir / "config.ini");
         },
         "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = testing::freshDataDir();
        writeRaw(dir / "config.ini", "[Geral]\nnome=Ana\n");
        IniFileStore store(dir);
        ASSERT_EQ(nameIn(store), "Ana");  // a clean reading, kept for the next opening
        c.between(store, dir);
        EXPECT_EQ(nameIn(store), c.expected);
        // And once more, from what that opening left.
        EXPECT_EQ(nameIn(store), c.expected);
    }
}

TEST(SettingsReuse, ASessionMayOutliveItsStore) {
    const fs::path dir = testing::freshDataDir();
    writeRaw(dir / "config.ini", "[Geral]\nnome=Ana\n");
    std::unique_ptr<IniSession> session;
    {
        IniFileStore store(dir);
        EXPECT_EQ(nameIn(store), "Ana");
        // Opened after a reading, so the session may start from the store's kept parse; it must
        // not depend on the store itself for that data.
        session = store.open("config.ini");
    }
    EXPECT_EQ(session->read("Geral", "nome", ""), "Ana");
    // Destroying the session here, with the store already gone, puts its cleanup under test as
    // well.
    session.reset();
}

}  // namespace
}  // namespace velmora
