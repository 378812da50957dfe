// The SQLite preference store on real files: values across reopening, typed gets, delete-all,
// verbatim keys and values, writes that outlive a killed process, damaged files moved aside
// intact, unwritable locations and read-only access.
#include "desktop/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace plectrum::desktop {
namespace {

namespace fs = std::filesystem;
using Access = SqliteStore::Access;

std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A store file holding every chord key of the library, closed cleanly.
void makeLibraryFile(const fs::path& path) {
  std::ostringstream quiet;
  SqliteStore store(path, Access::ReadWrite, quiet);
  for (int i = 0; i < 2500; ++i) {
    store.setString("chordNames" + std::to_string(i), "Chord " + std::to_string(i));
    store.setString("chordNotes" + std::to_string(i), "-1|0|2|2|2|0");
  }
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plectrum-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    file = dir / "settings.db";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir);
  }

  std::unique_ptr<SqliteStore> open(Access access = Access::ReadWrite) {
    return std::make_unique<SqliteStore>(file, access, errors);
  }

  fs::path dir;
  fs::path file;
  std::ostringstream errors;
};

TEST_F(SqliteStoreTest, ValuesOfEachTypeSurviveReopening) {
  {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    store->setInt("firstNoteId", 12);
    store->setInt("lowest", INT_MIN);
    store->setInt("highest", INT_MAX);
    store->setFloat("guitarScale", 0.9f);
    store->setFloat("tiny", 1e-30f);
    store->setString("twoHands", "yes");
    store->setString("empty", "");
    store->setString("changesType", "text");
    store->setInt("changesType", 7);
    store->setInt("overwritten", 1);
    store->setInt("overwritten", 2);
  }
  auto store = open();
  EXPECT_EQ(store->getInt("firstNoteId", 0), 12);
  EXPECT_EQ(store->getInt("lowest", 0), INT_MIN);
  EXPECT_EQ(store->getInt("highest", 0), INT_MAX);
  EXPECT_EQ(store->getFloat("guitarScale", 0), 0.9f);
  EXPECT_EQ(store->getFloat("tiny", 0), 1e-30f);
  EXPECT_EQ(store->getString("twoHands", "no"), "yes");
  EXPECT_EQ(store->getString("empty", "default"), "");
  EXPECT_EQ(store->getInt("changesType", 0), 7);
  EXPECT_EQ(store->getString("changesType", "default"), "default");
  EXPECT_EQ(store->getInt("overwritten", 0), 2);
  EXPECT_EQ(store->size(), 9u);
  EXPECT_EQ(errors.str(), "");
  store.reset();
  EXPECT_FALSE(fs::exists(dir / "settings.db-wal")) << "a clean close leaves one file";
}

TEST_F(SqliteStoreTest, AGetOfAnotherTypeReturnsTheDefault) {
  {
    auto store = open();
    store->setInt("anInt", 3);
    store->setFloat("aFloat", 2.5f);
    store->setString("aString", "4");
  }
  auto store = open();
  EXPECT_EQ(store->getFloat("anInt", -1.0f), -1.0f);
  EXPECT_EQ(store->getString("anInt", "none"), "none");
  EXPECT_EQ(store->getInt("aFloat", -1), -1);
  EXPECT_EQ(store->getString("aFloat", "none"), "none");
  EXPECT_EQ(store->getInt("aString", -1), -1);
  EXPECT_EQ(store->getFloat("aString", -1.0f), -1.0f);
  EXPECT_EQ(store->getInt("absent", 42), 42);
}

TEST_F(SqliteStoreTest, DeleteAllEmptiesTheStoreForGood) {
  {
    auto store = open();
    store->setInt("groupId", 5);
    store->setString("groupName3", "Mine");
    store->deleteAll();
    EXPECT_EQ(store->getInt("groupId", 0), 0);
    store->setFloat("guitarScale", 1.5f);  // written after the reset, so it stays
  }
  auto store = open();
  EXPECT_EQ(store->getInt("groupId", 0), 0);
  EXPECT_EQ(store->getString("groupName3", "Standard"), "Standard");
  EXPECT_EQ(store->getFloat("guitarScale", 0), 1.5f);
  EXPECT_EQ(store->size(), 1u);
}

TEST_F(SqliteStoreTest, KeysAndValuesAreStoredVerbatim) {
  const std::vector<std::string> texts = {
      "it's",
      "say \"hi\"",
      "a; b; c",
      "-1|0|2|2|2|0",
      "x'); DROP TABLE preferences; --",
      "' OR '1'='1",
      "Ré♯ 和弦 🎸",
      "line one\nline two\ttab",
      std::string("nul\0inside", 10),
      "%s %n \\ ?1 :key @value",
  };
  {
    auto store = open();
    for (const std::string& text : texts) {
      store->setString(text, text);
      store->setString("value of " + text, text);
    }
  }
  auto store = open();
  EXPECT_EQ(store->size(), 2 * texts.size());
  for (const std::string& text : texts) {
    EXPECT_EQ(store->getString(text, "absent"), text);
    EXPECT_EQ(store->getString("value of " + text, "absent"), text);
  }
}

TEST_F(SqliteStoreTest, AWriteSurvivesTheProcessBeingKilled) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteStore store(file, Access::ReadWrite, errors);
    store.setString("chordNotes80", "0|2|2|1|0|0");
    store.setInt("groupId", 3);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto store = open();
  EXPECT_EQ(store->getString("chordNotes80", "NoData"), "0|2|2|1|0|0");
  EXPECT_EQ(store->getInt("groupId", 0), 3);
  EXPECT_EQ(errors.str(), "");
}

TEST_F(SqliteStoreTest, AFailedWriteIsReportedOnceAndTheValueKeptForTheRun) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE preferences", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->setInt("groupId", 6);
  store->setString("twoHands", "yes");
  EXPECT_EQ(store->getInt("groupId", 0), 6);
  EXPECT_EQ(store->getString("twoHands", "no"), "yes");
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(lineCount(errors.str()), 1) << errors.str();
  EXPECT_NE(errors.str().find("could not save settings to " + file.string()), std::string::npos);
}

TEST_F(SqliteStoreTest, PathsWithUriCharactersOpenTheFileNamed) {
  file = dir / "odd ?name#with%25 chars" / "settings.db";
  open()->setInt("groupId", 8);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(open(Access::ReadOnly)->getInt("groupId", 0), 8);
  EXPECT_EQ(errors.str(), "");
}

// Each damaged file is reported in one line, moved aside byte for byte with the file beside it,
// and replaced by an empty store that keeps what is written next.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* companion;  // a file SQLite may have left beside it, or nullptr
  const char* reason;     // part of the reported cause
};

void makeForeignDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE notes (title, body); INSERT INTO notes VALUES ('a', 'b')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

const Damage kDamages[] = {
    {"garbage", [](const fs::path& p) { writeBytes(p, std::string(3000, '\xa7') + "tail"); },
     "-journal", "file is not a database"},
    {"text file", [](const fs::path& p) { writeBytes(p, "groupName0=Standard\nguitarScale=1\n"); },
     "-journal", "file is not a database"},
    {"truncated mid-page",
     [](const fs::path& p) {
       makeLibraryFile(p);
       fs::resize_file(p, fs::file_size(p) / 2 + 1234);
     },
     "-wal", "malformed"},
    {"overwritten page",
     [](const fs::path& p) {
       makeLibraryFile(p);
       std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
       f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
       f << std::string(4096, '\x5a');
     },
     nullptr, "malformed"},
    {"another program's database", makeForeignDatabase, nullptr, "other data"},
};

TEST_F(SqliteStoreTest, ADamagedFileIsMovedAsideIntactAndReplaced) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    errors.str("");
    file = dir / damage.name / "settings.db";
    fs::create_directories(file.parent_path());
    damage.make(file);
    fs::path companion = file.string() + (damage.companion ? damage.companion : "");
    if (damage.companion) writeBytes(companion, "left by a crash \x01\x02\x03");
    std::string original = readBytes(file);
    std::string originalCompanion = damage.companion ? readBytes(companion) : "";

    auto store = open();
    std::string message = errors.str();
    std::string head = "plectrum: settings file " + file.string() + " is not readable (";
    std::string tail = " and started with default settings\n";
    size_t moved = message.find("); moved it to ");
    ASSERT_TRUE(message.starts_with(head) && message.ends_with(tail) &&
                moved != std::string::npos && lineCount(message) == 1)
        << message;
    EXPECT_NE(message.substr(0, moved).find(damage.reason), std::string::npos) << message;
    size_t asideStart = moved + std::string("); moved it to ").size();
    fs::path aside = message.substr(asideStart, message.size() - tail.size() - asideStart);
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    EXPECT_EQ(readBytes(aside), original);
    if (damage.companion) {
      EXPECT_EQ(readBytes(aside.string() + damage.companion), originalCompanion);
    }
    EXPECT_EQ(store->size(), 0u);
    EXPECT_TRUE(store->persistent());
    store->setInt("groupId", 4);
    store.reset();

    errors.str("");
    store = open();
    EXPECT_EQ(store->getInt("groupId", 0), 4);
    EXPECT_EQ(errors.str(), "");
  }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileGetsANameOfItsOwn) {
  writeBytes(file, "not settings");
  open().reset();
  writeBytes(file, "not settings either");
  open().reset();
  int broken = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    broken += entry.path().filename().string().starts_with("settings.db.broken-");
  }
  EXPECT_EQ(broken, 2);
  EXPECT_EQ(lineCount(errors.str()), 2);
}

// As root, permissions do not stop writes: the cases that need them run as nobody.
class Unprivileged {
 public:
  Unprivileged() {
    if (geteuid() != 0) return;
    dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
    if (!dropped_) restore();
  }
  ~Unprivileged() { restore(); }
  bool ok() const { return dropped_ || geteuid() != 0; }

 private:
  void restore() {
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
  }
  bool dropped_ = false;
};

TEST_F(SqliteStoreTest, AnUnwritableLocationKeepsSettingsForTheRun) {
  makeLibraryFile(file);
  fs::path locked = dir / "locked";
  fs::create_directories(locked);
  fs::copy_file(file, locked / "settings.db");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  std::string before = readBytes(locked / "settings.db");
  struct Case {
    fs::path path;
    size_t loaded;
    const char* said;
  };
  const Case cases[] = {
      {locked / "new.db", 0, "cannot be created"},
      {locked / "settings.db", 5000, "cannot be written"},
      {file / "inside-a-file.db", 0, "cannot be created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    errors.str("");
    {
      Unprivileged nobody;
      if (!nobody.ok()) GTEST_SKIP() << "cannot drop root privileges";
      SqliteStore store(c.path, Access::ReadWrite, errors);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.size(), c.loaded);
      store.setInt("groupId", 9);
      store.setString("chordNames0", "Mine");
      EXPECT_EQ(store.getInt("groupId", 0), 9);
    }
    EXPECT_EQ(lineCount(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find(c.said), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("changes last for this run"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(locked / "new.db"));
  EXPECT_EQ(readBytes(locked / "settings.db"), before);
}

TEST_F(SqliteStoreTest, ReadOnlyAccessNeverCreatesOrChangesAFile) {
  EXPECT_EQ(open(Access::ReadOnly)->size(), 0u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(errors.str(), "");

  makeLibraryFile(file);
  std::string before = readBytes(file);
  {
    auto store = open(Access::ReadOnly);
    EXPECT_EQ(store->getString("chordNames7", ""), "Chord 7");
    store->setString("chordNames7", "Changed");
    store->deleteAll();
    EXPECT_FALSE(store->persistent());
  }
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  writeBytes(file, "garbage");
  EXPECT_EQ(open(Access::ReadOnly)->size(), 0u);
  EXPECT_EQ(readBytes(file), "garbage");
  EXPECT_NE(errors.str().find("is not readable (file is not a database); left it as it is"),
            std::string::npos)
      << errors.str();
}

TEST_F(SqliteStoreTest, TheFolderIsCreatedWhereTheDefaultPathPoints) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/plectrum/settings.db"},
      {nullptr, "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {"", "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultStorePath(c.xdgDataHome, c.home), c.expected);

  file = defaultStorePath((dir / "data").c_str(), nullptr);
  open()->setInt("groupId", 1);
  EXPECT_EQ(open()->getInt("groupId", 0), 1);
}

}  // namespace
}  // namespace plectrum::desktop
