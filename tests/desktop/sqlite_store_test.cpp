// The SQLite preference store on real files: values across reopening, typed gets, delete-all,
// verbatim keys and values, batches that land whole when the process is killed at any moment,
// writes held back by a lock that land once it is gone, damaged files moved aside intact,
// paths that are no regular file, giant texts, unwritable locations and read-only access.
#include "desktop/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "desktop/store/store_files.h"
#include "desktop/store/store_schema.h"

namespace plectrum::desktop {
namespace {

namespace fs = std::filesystem;
using Access = SqliteStore::Access;

// Reads the whole file in binary, so the tests can compare it byte for byte. A file that cannot be
// opened gives an empty string rather than an error.
std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are in the file before the caller goes on. The folder must exist
// already.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A store file holding every chord key of the library, closed cleanly.
void makeLibraryFile(const fs::path& path) {
  // Takes the store's messages, so that building a file adds nothing to the error text a test
  // counts lines in.
  std::ostringstream quiet;
  SqliteStore store(path, Access::ReadWrite, quiet);
  // Two keys a round make 2 * 2500 = 5000 settings, the number the test of unwritable locations
  // expects to load. The file also spans many pages, so damage in its middle leaves the header
  // whole.
  for (int i = 0; i < 2500; ++i) {
    store.setString("chordNames" + std::to_string(i), "Chord " + std::to_string(i));
    store.setString("chordNotes" + std::to_string(i), "-1|0|2|2|2|0");
  }
}

// Counts line ends, not lines: a last line without its newline is not counted, so an expected
// count of 1 also needs the message to be finished.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

using State = SaveStatus::State;

State stateOf(const SqliteStore& store) {
  return store.saveStatus().state;
}

// What another process sees in the file.
std::string storedText(const fs::path& path, const std::string& key) {
  // Goes through a connection of its own, so it sees only what has been committed, not what a
  // store still holds in memory. Opening read-only also keeps the check from creating a missing
  // file.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  // If the file or the table is missing, the statement stays null, the step below does not return
  // a row, and the answer is "absent", the same as for a missing key.
  sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &query, nullptr);
  sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_STATIC);
  std::string value = "absent";
  if (sqlite3_step(query) == SQLITE_ROW) {
    // SQLite turns a number into text here, so a stored integer 6 comes back as "6" and tests
    // compare integers as strings.
    value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

// Reads the mark in the database header that says which program a file belongs to. A database that
// was never marked gives 0, and one that cannot be read gives -1.
int applicationId(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &query, nullptr);
  int id = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
  sqlite3_finalize(query);
  sqlite3_close(db);
  return id;
}

// Runs one or more statements separated by semicolons, creating the file if it is missing. A
// failing statement marks the test as failed but does not stop it. The connection is closed before
// returning, so no lock is left behind.
void runSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << message;
  }
  // The message stays null when the statements succeed, and sqlite3_free accepts null.
  sqlite3_free(message);
  sqlite3_close(db);
}

// The table in the shape the store accepts, with one row and without the application id. The value
// column has no declared type, so SQLite keeps integers, reals and texts as they were given.
constexpr const char* kOurTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO preferences VALUES ('twoHands', 'yes');";

// Gives each test a new folder and a default file path in it. The stores from open() share one
// error stream, so messages add up over several opens until a test clears them with
// errors.str("").
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X characters, so the pattern must be a string
    // that can be changed, and it holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "plectrum-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // mkdtemp gives access to the owner alone. Others need to read and enter the folder because
    // some tests drop from root to another user and must still reach the files.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    file = dir / "settings.db";
  }
  void TearDown() override {
    std::error_code ignored;
    // One test takes write permission from this folder, and without it the owner could not delete
    // what is inside. In the other tests the folder does not exist, which is why the error is
    // ignored.
    fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir);
  }

  // Opens whatever `file` names at the time of the call, so a test can point it elsewhere first.
  // The caller owns the store and decides when it closes: with reset(), or at the end of the
  // statement when the result is not kept.
  std::unique_ptr<SqliteStore> open(Access access = Access::ReadWrite) {
    return std::make_unique<SqliteStore>(file, access, errors);
  }

  fs::path dir;
  fs::path file;
  std::ostringstream errors;
};

// The inner block closes the first store before the second one opens, so the values checked below
// come from the file and not from memory.
TEST_F(SqliteStoreTest, ValuesOfEachTypeSurviveReopening) {
  {
    auto store = open();
    EXPECT_EQ(stateOf(*store), State::Saving);
    store->setInt("firstNoteId", 12);
    store->setInt("lowest", INT_MIN);
    store->setInt("highest", INT_MAX);
    store->setFloat("guitarScale", 0.9f);
    store->setFloat("tiny", 1e-30f);
    store->setString("twoHands", "yes");
    store->setString("empty", "");
    // The same key is written as text and then as an integer. The later write must replace both
    // the value and its type, so the text get below falls back to its default.
    store->setString("changesType", "text");
    store->setInt("changesType", 7);
    store->setInt("overwritten", 1);
    store->setInt("overwritten", 2);
  }
  auto store = open();
  EXPECT_EQ(store->getInt("firstNoteId", 0), 12);
  EXPECT_EQ(store->getInt("lowest", 0), INT_MIN);
  EXPECT_EQ(store->getInt("highest", 0), INT_MAX);
  // Exact comparison is right here: SQLite stores reals as doubles, and each float fits in a
  // double without rounding.
  EXPECT_EQ(store->getFloat("guitarScale", 0), 0.9f);
  EXPECT_EQ(store->getFloat("tiny", 0), 1e-30f);
  EXPECT_EQ(store->getString("twoHands", "no"), "yes");
  // A stored empty text counts as a value, so the default must not take its place.
  EXPECT_EQ(store->getString("empty", "default"), "");
  EXPECT_EQ(store->getInt("changesType", 0), 7);
  EXPECT_EQ(store->getString("changesType", "default"), "default");
  EXPECT_EQ(store->getInt("overwritten", 0), 2);
  // Eleven sets were made, but changesType and overwritten were each written twice, which leaves
  // nine keys.
  EXPECT_EQ(store->size(), 9u);
  EXPECT_EQ(errors.str(), "");
  // The log can only go when the last connection closes, so the store is closed before looking for
  // it.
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
  // Nothing is converted between types: the integer 3 is not read as 3.0, and the text "4" below
  // is not parsed as a number. The defaults differ from the stored values, so a conversion would
  // show.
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
    // Asked before the store closes: the reset must show in memory at once, not only after
    // reopening.
    EXPECT_EQ(store->getInt("groupId", 0), 0);
    store->setFloat("guitarScale", 1.5f);  // written after the reset, so it stays
  }
  auto store = open();
  EXPECT_EQ(store->getInt("groupId", 0), 0);
  EXPECT_EQ(store->getString("groupName3", "Standard"), "Standard");
  EXPECT_EQ(store->getFloat("guitarScale", 0), 1.5f);
  // Only the value written after the reset is left. A count of 1 also shows that no deleted key
  // came back under a name the test does not ask for.
  EXPECT_EQ(store->size(), 1u);
}

TEST_F(SqliteStoreTest, KeysAndValuesAreStoredVerbatim) {
  // Texts that would break if they were pasted into SQL, cut at a NUL or changed in encoding. The
  // explicit length 10 covers "nul", the NUL and "inside" (3 + 1 + 6); without it the string would
  // end at the NUL.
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
      // Each text is used as a key and as a value, because the two are stored in different
      // columns. The ten texts therefore make twenty settings.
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

// A child saves chords as a Save does, name and row in one batch, both naming the same save
// number, and reports each save once it has landed; it is killed at a random moment. The file
// must then hold one save whole (never a new name over an old row), and none that was reported
// as landed may be missing.
TEST_F(SqliteStoreTest, KillsDuringSavesLoseNothingThatLandedAndSplitNoSave) {
  constexpr int kKills = 60;
  // A fixed seed repeats the same delays in each run, though the point a child has reached when it
  // is killed still depends on scheduling.
  unsigned seed = 12345;
  int lost = 0, split = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The store of the round before has gone out of scope by now. An SQLite connection must not be
    // carried over a fork, so the child opens its own below.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block by itself: its loop has no end, and its one way out is
    // _exit. It therefore cannot run the rest of the test or delete the folder that the parent
    // still uses.
    if (child == 0) {
      close(pipeEnds[0]);
      std::ostringstream quiet;
      SqliteStore store(file, Access::ReadWrite, quiet);
      // Numbering goes on from what the file holds, so save numbers rise over all the rounds and a
      // lost save shows as a lower number.
      int first = store.getInt("saves", 0);
      for (int n = first + 1;; ++n) {
        {
          PreferenceBatch save(store);
          store.setString("chordNames0", "save " + std::to_string(n));
          // Ties the row to the save number: save 50 writes 50 % 24 = 2, so "2|0|2|2|2|0". A row
          // left from the save before has a different first number.
          store.setString("chordNotes0", std::to_string(n % 24) + "|0|2|2|2|0");
          store.setInt("saves", n);
        }
        if (store.waitUntilSaved(std::chrono::seconds(5))) {
          // The number is sent only after the save has landed, so whatever the parent reads is a
          // promise the file must keep. Writes this small to a pipe are not split, so a kill
          // cannot leave half a number.
          if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(1);
        }
      }
    }
    // The parent must give up its own copy of the write end, or the read loop below would never
    // see the end of the pipe and would hang after the child has died.
    close(pipeEnds[1]);
    // Waits from 2 ms to just under 42 ms, so kills fall at different points of the child's work,
    // early ones perhaps while it is still opening the file.
    usleep(2000 + rand_r(&seed) % 40000);
    ::kill(child, SIGKILL);
    // What the child wrote before it died stays in the pipe, so the loop reads all of it and keeps
    // the last number. It stays 0 if no save was reported.
    int landed = 0, n = 0;
    while (read(pipeEnds[0], &n, sizeof n) == sizeof n) landed = n;
    close(pipeEnds[0]);
    int status = 0;
    // Waits for the child to be gone before the file is opened, so its locks cannot get in the way
    // of the parent's store.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    auto store = open();
    int saves = store->getInt("saves", 0);
    // Only a lower number is a loss. With 7 reported, 8 in the file is fine: the child was killed
    // between landing save 8 and reporting it. A 6 would mean that save 7 was lost.
    lost += saves < landed;
    // Compares both texts with what the stored number calls for: 30 needs "save 30" and a row
    // starting with 6. The defaults fit number 0, so a file without a first save counts as whole.
    split +=
        store->getString("chordNames0", "save 0") != "save " + std::to_string(saves) ||
        store->getString("chordNotes0", "0|0|2|2|2|0") != std::to_string(saves % 24) + "|0|2|2|2|0";
  }
  EXPECT_EQ(lost, 0) << "kills that lost a landed save, of " << kKills;
  EXPECT_EQ(split, 0) << "kills that left half a save, of " << kKills;
  // Guards against passing for nothing: if the children hardly ever got to save, no kill could
  // have hit one.
  EXPECT_GT(open()->getInt("saves", 0), kKills) << "the children saved too little to test";
  EXPECT_EQ(errors.str(), "");
}

// Another process holds the write lock: sets return at once, the store reads them back, the
// window is told, and the changes land once the lock is gone.
TEST_F(SqliteStoreTest, ALockedFileHoldsChangesBackUntilTheLockIsGone) {
  auto store = open();
  store->setInt("groupId", 1);
  // The first change must land before the other connection asks for the lock, or the two could
  // collide and the BEGIN below would fail.
  ASSERT_TRUE(store->waitUntilSaved(std::chrono::seconds(5)));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and holds it
  // until the COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->setInt("groupId", 6);
  {
    PreferenceBatch save(*store);
    store->setString("chordNames0", "Mine");
    store->setString("chordNotes0", "3|2|0|0|0|3");
  }
  EXPECT_EQ(store->getInt("groupId", 0), 6);
  // The wait has to fail while the lock is held. It also gives the writer time to reach the
  // Retrying state checked next.
  EXPECT_FALSE(store->waitUntilSaved(std::chrono::milliseconds(600)));
  EXPECT_EQ(stateOf(*store), State::Retrying);
  EXPECT_EQ(store->saveStatus().reason, "another program is using the settings file")
      << store->saveStatus().reason;

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(store->waitUntilSaved(std::chrono::seconds(5)));
  EXPECT_EQ(stateOf(*store), State::Saving);
  EXPECT_EQ(storedText(file, "groupId"), "6");
  EXPECT_EQ(storedText(file, "chordNotes0"), "3|2|0|0|0|3");
  // One line when saving stopped and one when it worked again, however many times the writer tried
  // in between.
  EXPECT_EQ(lineCount(errors.str()), 2) << errors.str();
  EXPECT_NE(errors.str().find("keeping the changes and trying again"), std::string::npos);
  EXPECT_NE(errors.str().find("saved to " + file.string() + " again"), std::string::npos);
}

// A lock that goes while the program quits lets the held changes land in the time given.
TEST_F(SqliteStoreTest, HeldChangesLandAtQuitWhenTheLockGoesInTime) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setString("twoHands", "yes");
  // Shows that the change really is held back, or the rest would prove nothing. It also comes
  // before the thread starts: leaving the test with a thread not yet joined would end the whole
  // program.
  ASSERT_FALSE(store->waitUntilSaved(std::chrono::milliseconds(300)));
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  // Closes the store while the lock is still held. The closing has to outlast the 500 ms until the
  // thread commits for the change to land.
  store.reset();
  // The thread still uses the connection, so it must have finished before the connection is
  // closed.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(storedText(file, "twoHands"), "yes");
  EXPECT_EQ(errors.str().find("not saved"), std::string::npos) << errors.str();
}

// Changes that can never land are named when the store closes, after a bounded wait.
TEST_F(SqliteStoreTest, ChangesThatCannotLandByTheEndAreNamed) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The drop can only succeed if the table exists, so it also shows that open() leaves a complete
  // file behind.
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE preferences", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->setInt("groupId", 6);
  store->setString("twoHands", "yes");
  // The table is gone, so this answer can only come from the store's memory.
  EXPECT_EQ(store->getString("twoHands", "no"), "yes");
  auto start = std::chrono::steady_clock::now();
  store.reset();
  // Allows three times the grace, so a slow machine does not fail the test while an endless wait
  // still would.
  EXPECT_LT(std::chrono::steady_clock::now() - start, SqliteStore::kQuitGrace * 3);
  // Trying, giving up (a missing table does not come back by waiting), and what was lost.
  EXPECT_EQ(lineCount(errors.str()), 3) << errors.str();
  EXPECT_NE(errors.str().find("before quitting (no such table: preferences); not saved: groupId, "
                              "twoHands\n"),
            std::string::npos)
      << errors.str();
}

TEST_F(SqliteStoreTest, PathsWithUriCharactersOpenTheFileNamed) {
  // In an SQLite URI, ? starts the parameters, # ends the path and %25 stands for a percent sign.
  // Taken as a URI, this path would name another file. The folder does not exist yet, and the
  // store has to create it.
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
  // Leaves the damaged file at the given path, whose folder has been created by then.
  std::function<void(const fs::path&)> make;
  const char* companion;  // a file SQLite may have left beside it, or nullptr
  const char* reason;     // part of the reported cause
};

// Makes a sound database that simply belongs to someone else: nothing in it is broken, so only its
// tables can tell the store that it is not a settings file.
void makeForeignDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE notes (title, body); INSERT INTO notes VALUES ('a', 'b')", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

// The first two files have no SQLite header and fail as "not a database". The next two keep their
// header and fail later as "malformed", once the pages are read.
const Damage kDamages[] = {
    {"garbage", [](const fs::path& p) { writeBytes(p, std::string(3000, '\xa7') + "tail"); },
     "-journal", "file is not a database"},
    {"text file", [](const fs::path& p) { writeBytes(p, "groupName0=Standard\nguitarScale=1\n"); },
     "-journal", "file is not a database"},
    {"truncated mid-page",
     [](const fs::path& p) {
       makeLibraryFile(p);
       // Half the size plus 1234 ends inside a page and not between two, as a write that was cut
       // off would.
       fs::resize_file(p, fs::file_size(p) / 2 + 1234);
     },
     "-wal", "malformed"},
    {"overwritten page",
     [](const fs::path& p) {
       makeLibraryFile(p);
       // Opening for both input and output keeps the content; an output stream alone would empty
       // the file first.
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
    // The error stream is shared by all the rounds, and the checks below expect the message of
    // this one alone.
    errors.str("");
    file = dir / damage.name / "settings.db";
    fs::create_directories(file.parent_path());
    damage.make(file);
    // Without a companion this is the path of the damaged file itself, so each use of it below is
    // guarded by the same check.
    fs::path companion = file.string() + (damage.companion ? damage.companion : "");
    if (damage.companion) writeBytes(companion, "left by a crash \x01\x02\x03");
    // Read before the store opens, since afterwards the file has been moved and a new one is in
    // its place.
    std::string original = readBytes(file);
    std::string originalCompanion = damage.companion ? readBytes(companion) : "";

    auto store = open();
    std::string message = errors.str();
    std::string head = "plectrum: settings file " + file.string() + " is not readable (";
    std::string tail = " and started with default settings\n";
    // The message is put together as head, cause, "); moved it to ", new path and tail. The
    // position found here splits the cause from the path.
    size_t moved = message.find("); moved it to ");
    ASSERT_TRUE(message.starts_with(head) && message.ends_with(tail) &&
                moved != std::string::npos && lineCount(message) == 1)
        << message;
    EXPECT_NE(message.substr(0, moved).find(damage.reason), std::string::npos) << message;
    size_t asideStart = moved + std::string("); moved it to ").size();
    // The new path is what remains between the marker and the tail, so its length is the whole
    // message less the tail and less the start of the path.
    fs::path aside = message.substr(asideStart, message.size() - tail.size() - asideStart);
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    EXPECT_EQ(readBytes(aside), original);
    if (damage.companion) {
      // The companion must keep its suffix on the new name, because SQLite finds a log or journal
      // by the name of its database.
      EXPECT_EQ(readBytes(aside.string() + damage.companion), originalCompanion);
    }
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(stateOf(*store), State::Saving);
    store->setInt("groupId", 4);
    // Closes the store so that the change is in the file before it is opened again, which must
    // then bring no further message.
    store.reset();

    errors.str("");
    store = open();
    EXPECT_EQ(store->getInt("groupId", 0), 4);
    EXPECT_EQ(errors.str(), "");
  }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileGetsANameOfItsOwn) {
  writeBytes(file, "not settings");
  // Opening alone moves the damaged file aside, and closing at once clears the way for the next
  // one.
  open().reset();
  writeBytes(file, "not settings either");
  open().reset();
  int broken = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Adds 1 for each matching name. If the second file had taken the name of the first, one of
    // them would be lost and the sum would be 1.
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
    // The group goes first: once the user is no longer root, changing the group would be refused.
    dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
    if (!dropped_) restore();
  }
  ~Unprivileged() { restore(); }
  // True when root was given up, and also when the tests did not run as root in the first place.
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
  // Allows reading and entering but not writing, so no file can be created here. For SQLite that
  // includes the log beside a database.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  std::string before = readBytes(locked / "settings.db");
  struct Case {
    fs::path path;
    size_t loaded;
    const char* said;
  };
  // A new file in a folder closed to writing, an existing file that can be read there, and a path
  // whose parent is a regular file. Only the second has settings to load: 2500 names and 2500
  // rows.
  const Case cases[] = {
      {locked / "new.db", 0, "cannot be created"},
      {locked / "settings.db", 5000, "cannot be written"},
      {file / "inside-a-file.db", 0, "cannot be created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    errors.str("");
    {
      // Declared before the store, so the store is destroyed first and closes while the privileges
      // are still dropped.
      Unprivileged nobody;
      if (!nobody.ok()) GTEST_SKIP() << "cannot drop root privileges";
      SqliteStore store(c.path, Access::ReadWrite, errors);
      EXPECT_EQ(stateOf(store), State::NotKept);
      EXPECT_EQ(store.size(), c.loaded);
      store.setInt("groupId", 9);
      store.setString("chordNames0", "Mine");
      // Nothing can be written, yet the change must hold in memory as long as the store lives.
      EXPECT_EQ(store.getInt("groupId", 0), 9);
    }
    EXPECT_EQ(lineCount(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find(c.said), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("changes will not be kept after this run"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(locked / "new.db"));
  EXPECT_EQ(readBytes(locked / "settings.db"), before);
}

TEST_F(SqliteStoreTest, ReadOnlyAccessNeverCreatesOrChangesAFile) {
  // A missing file is no error for a reader: the store is simply empty, says nothing and creates
  // nothing.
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
    EXPECT_EQ(stateOf(*store), State::NotKept);
  }
  EXPECT_EQ(readBytes(file), before);
  // Counts the entries of the folder: only the settings file may be there, with no log or shared
  // memory left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  writeBytes(file, "garbage");
  EXPECT_EQ(open(Access::ReadOnly)->size(), 0u);
  // With read-write access such a file would be moved aside; here it must keep its place and its
  // bytes.
  EXPECT_EQ(readBytes(file), "garbage");
  EXPECT_NE(errors.str().find("is not readable (file is not a database); left it as it is"),
            std::string::npos)
      << errors.str();
}

// Whatever is at the path or beside it, if it is no regular file, is never opened: a FIFO
// would block the open for good.
TEST_F(SqliteStoreTest, APathThatIsNoRegularFileIsNeverOpened) {
  fs::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir / "beside");
  // Only the neighbour exists here, not the settings file. The check has to cover the names SQLite
  // would open by itself, not just the path it was given.
  ASSERT_EQ(mkfifo((dir / "beside" / "settings.db-wal").c_str(), 0600), 0);
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = (dir / "socket").string();
  // The path field has a small fixed size. Staying below it leaves room for the closing NUL, which
  // the zeroed struct supplies.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket file; nobody needs to connect to it.
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    fs::path path;
    const char* said;
  };
  const Case cases[] = {
      {dir / "folder", "it is a folder, not a regular file"},
      {dir / "fifo", "it is a FIFO, not a regular file"},
      {"/dev/null", "it is a character device, not a regular file"},
      {dir / "socket", "it is a socket, not a regular file"},
      {dir / "beside" / "settings.db", "settings.db-wal beside it is a FIFO"},
  };
  // Read-only access runs over the same paths after read-write access, so the first pass must have
  // left them as they were.
  for (Access access : {Access::ReadWrite, Access::ReadOnly}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      errors.str("");
      SqliteStore store(c.path, access, errors);
      store.setInt("groupId", 2);
      EXPECT_EQ(store.getInt("groupId", 0), 2);
      EXPECT_EQ(stateOf(store), State::NotAFile);
      // In this state the reason holds the path alone; the explanation goes to the error stream.
      EXPECT_EQ(store.saveStatus().reason, c.path.string());
      EXPECT_EQ(lineCount(errors.str()), 1) << errors.str();
      EXPECT_NE(errors.str().find(c.said), std::string::npos) << errors.str();
    }
  }
  // The store must not have created the missing database next to the FIFO either.
  EXPECT_FALSE(fs::exists(dir / "beside" / "settings.db"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  close(listening);
}

// Which paths the program refuses before it opens anything, and why.
TEST_F(SqliteStoreTest, ANamedPathMustBeASettingsFileInAFolderThatExists) {
  writeBytes(dir / "notes.txt", "shopping: milk, strings");
  writeBytes(dir / "empty.db", "");
  makeLibraryFile(dir / "mine.db");
  struct Case {
    fs::path path;
    bool named;
    std::string said;  // empty: usable
  };
  // The same path can be refused when named and accepted by default, as notes.txt and the missing
  // folder show. An empty file is usable because SQLite treats it as a database without tables.
  const Case cases[] = {
      {dir / "notes.txt", true, "it is not a settings file (no SQLite header); left it as it is"},
      {dir / "notes.txt", false, ""},  // at the default path it is moved aside
      {dir / "missing" / "settings.db", true,
       "its folder " + (dir / "missing").string() + " does not exist"},
      {dir / "missing" / "settings.db", false, ""},
      {dir / "notes.txt" / "settings.db", true, " is a regular file"},
      {dir / "new.db", true, ""},
      {dir / "empty.db", true, ""},
      {dir / "mine.db", true, ""},
      {dir, true, "it is a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + (c.named ? " named" : " by default"));
    std::string problem = storePathProblem(c.path, c.named);
    if (c.said.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_TRUE(problem.starts_with("plectrum: cannot use " + c.path.string() +
                                      " as the settings file: "))
          << problem;
      EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
    }
  }
  // The path check only looks: the refused file still has the text it was given.
  EXPECT_EQ(readBytes(dir / "notes.txt"), "shopping: milk, strings");
}

// A hand-edited giant text is cut when the store opens, whole characters kept; the file keeps
// it until the program writes that key again.
TEST_F(SqliteStoreTest, GiantTextsAreCutAtLoadAndTheFileLeftAlone) {
  // 16 << 20 is 16,777,216 bytes, far above the limit of 1024 characters.
  const std::string giant(16 << 20, 'x');
  std::string wide;
  // Each é takes two bytes, so this is 4000 bytes but 2000 characters. That tells a limit in
  // characters from one in bytes, and a cut in the middle of a character would show.
  for (int i = 0; i < 2000; ++i) wide += "\xc3\xa9";  // 2000 times é
  {
    auto store = open();
    store->setString("chordNames0", giant);
    store->setString("groupName0", wide);
    // Exactly at the limit, so it must neither be cut nor be counted: the message below speaks of
    // 2 texts, not 3.
    store->setString("chordNames1", std::string(SqliteStore::kMaxTextCharacters, 'y'));
  }
  std::string before = storedText(file, "chordNames0");
  auto store = open();
  EXPECT_EQ(store->getString("chordNames0", ""), std::string(SqliteStore::kMaxTextCharacters, 'x'));
  std::string cutWide = store->getString("groupName0", "");
  // 1024 characters of two bytes each make 2048 bytes.
  EXPECT_EQ(cutWide.size(), 2u * SqliteStore::kMaxTextCharacters);
  EXPECT_EQ(cutWide, wide.substr(0, cutWide.size()));
  EXPECT_EQ(store->getString("chordNames1", "").size(), size_t{SqliteStore::kMaxTextCharacters});
  EXPECT_EQ(lineCount(errors.str()), 1) << errors.str();
  EXPECT_NE(errors.str().find("holds 2 texts longer than 1024 characters"), std::string::npos)
      << errors.str();
  store.reset();
  EXPECT_EQ(storedText(file, "chordNames0"), before);
  // Shows that the text was written whole in the first place. The cut happens when loading, not
  // when setting.
  EXPECT_EQ(before.size(), giant.size());
}

TEST_F(SqliteStoreTest, TheFolderIsCreatedWhereTheDefaultPathPoints) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
  };
  // Only an absolute data path counts. If it is missing, empty or relative, the home folder is
  // used, and with neither the result is an empty path.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/plectrum/settings.db"},
      {nullptr, "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {"", "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/plectrum/settings.db"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultStorePath(c.xdgDataHome, c.home), c.expected);

  file = defaultStorePath((dir / "data").c_str(), nullptr);
  // Neither the data folder nor the one below it exists yet, so this works only if the store
  // creates both.
  open()->setInt("groupId", 1);
  EXPECT_EQ(open()->getInt("groupId", 0), 1);
}

// Whose file a named path holds: another program's database is refused untouched, a file of
// ours from before the mark is used and marked, and every file the store makes carries it.
TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsRefusedAndOursIsMarked) {
  struct Case {
    const char* name;
    std::string sql;  // empty: the store makes the file
    bool refused;
  };
  const std::string mark = "PRAGMA application_id = " + std::to_string(kSettingsApplicationId);
  // The mark outranks the tables: with it an added table is accepted, without it the same table
  // beside another one is refused. A foreign id is refused even over the right table. Without a
  // mark the shape must match, down to having no rowid.
  const Case cases[] = {
      {"made by the store", "", false},
      {"ours before the mark", kOurTable, false},
      {"marked, with a table added", mark + ";" + kOurTable + "CREATE TABLE extra (x);", false},
      {"empty database", "PRAGMA user_version = 3", false},
      {"another program's notes", "CREATE TABLE notes (title, body)", true},
      {"our table beside others", std::string(kOurTable) + "CREATE TABLE notes (title);", true},
      {"preferences of another shape", "CREATE TABLE preferences (key TEXT, value TEXT, at)", true},
      {"preferences with a rowid",
       "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value)", true},
      {"another application id", "PRAGMA application_id = 42;" + std::string(kOurTable), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = dir / (std::string(c.name) + ".db");
    if (c.sql.empty()) {
      SqliteStore(path, Access::ReadWrite, errors).setInt("groupId", 1);
    } else {
      runSql(path, c.sql);
    }
    std::string before = readBytes(path);
    std::string problem = storePathProblem(path, true);
    if (c.refused) {
      EXPECT_NE(problem.find("it is another program's database; left it as it is"),
                std::string::npos)
          << problem;
      EXPECT_EQ(readBytes(path), before);
      // A refused file must not reach the read-write open below, which would change it.
      continue;
    }
    EXPECT_EQ(problem, "");
    SqliteStore(path, Access::ReadWrite, errors).setInt("groupId", 2);
    // The store that just opened the file must have marked it, also where the SQL above set no
    // mark.
    EXPECT_EQ(applicationId(path), kSettingsApplicationId);
  }
  EXPECT_EQ(errors.str(), "");
}

// A named file that cannot be read is moved aside only when it carries the mark; without it,
// nothing says it is ours, and it is refused.
TEST_F(SqliteStoreTest, ADamagedNamedFileIsOursOnlyWithTheMark) {
  auto damage = [](const fs::path& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // 100 + 3996 = 4096, so the damage ends with the first page at SQLite's usual page size. The
    // application id lies within the 100 bytes of the header and is still there afterwards.
    f.seekp(100);  // past the header, into the schema's page
    f << std::string(3996, '\xa7');
  };
  fs::path marked = dir / "marked.db", unmarked = dir / "unmarked.db";
  SqliteStore(marked, Access::ReadWrite, errors).setInt("groupId", 1);
  runSql(unmarked, kOurTable);
  damage(marked);
  damage(unmarked);
  // An empty answer means that the path may be used: the damage alone is no reason to refuse a
  // marked file.
  EXPECT_EQ(storePathProblem(marked, true), "");
  std::string problem = storePathProblem(unmarked, true);
  EXPECT_NE(problem.find("and carries no plectrum mark; left it as it is"), std::string::npos)
      << problem;
}

// Another program holds the write lock as the program starts: the settings are read at once,
// the window hears that they are not being saved, and the writer sets the file up and writes
// once the lock is gone.
TEST_F(SqliteStoreTest, ALockAtTheStartHoldsWritesBackNotTheSettings) {
  runSql(file, kOurTable);  // SQLite's own journal: turning it to the log needs the lock
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Opens while the lock is held. Reading needs no write lock, so the stored value must be there
  // at once.
  auto store = open();
  EXPECT_EQ(store->getString("twoHands", "no"), "yes");
  store->setInt("groupId", 7);
  EXPECT_FALSE(store->waitUntilSaved(std::chrono::milliseconds(600)));
  EXPECT_EQ(stateOf(*store), State::Retrying);
  EXPECT_EQ(store->saveStatus().reason, "another program is using the settings file");
  store->lookAtWriter();
  EXPECT_FALSE(store->changesSaved());
  // Only the new change is waiting; twoHands was in the file from the start.
  EXPECT_EQ(store->unsavedChanges().describe(8), "groupId");

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(store->waitUntilSaved(std::chrono::seconds(5)));
  store->lookAtWriter();
  EXPECT_TRUE(store->changesSaved());
  EXPECT_EQ(stateOf(*store), State::Saving);
  EXPECT_EQ(storedText(file, "groupId"), "7");
  // The table was made without the mark, so this shows that the set-up held back by the lock was
  // done afterwards.
  EXPECT_EQ(applicationId(file), kSettingsApplicationId);
}

// The file deleted while the program runs is started anew with every setting, and the window
// hears of it; a file put in its place by someone else is not written to.
TEST_F(SqliteStoreTest, ADeletedFileIsStartedAnewAndAReplacedOneLeftAlone) {
  auto store = open();
  store->setString("twoHands", "yes");
  // The first value must be in the old file before that is deleted. It then is no longer waiting
  // to be written, and finding it in the new file shows that all settings were written again.
  ASSERT_TRUE(store->waitUntilSaved(std::chrono::seconds(5)));
  // The system keeps a deleted file alive while it is open, so writes to it would still succeed
  // and then vanish with it.
  fs::remove(file);
  store->setInt("groupId", 4);
  ASSERT_TRUE(store->waitUntilSaved(std::chrono::seconds(5)));
  EXPECT_EQ(storedText(file, "twoHands"), "yes");
  EXPECT_EQ(storedText(file, "groupId"), "4");
  EXPECT_EQ(applicationId(file), kSettingsApplicationId);
  EXPECT_EQ(store->saveStatus().newFiles, 1);
  EXPECT_NE(errors.str().find("was deleted; started a new one with every setting"),
            std::string::npos)
      << errors.str();

  // The replacement has the right table, so only its being a different file can be the reason to
  // leave it alone.
  runSql(dir / "other.db", kOurTable);
  fs::rename(dir / "other.db", file);
  store->setInt("groupId", 5);
  EXPECT_FALSE(store->waitUntilSaved(std::chrono::milliseconds(600)));
  EXPECT_EQ(store->saveStatus().reason, "the settings file was replaced by another file");
  EXPECT_EQ(storedText(file, "groupId"), "absent");
  // This value is the replacement's own row, which must still be there.
  EXPECT_EQ(storedText(file, "twoHands"), "yes");
  EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "the old file's log stays beside the new one";
}

// A trigger that refuses every write cannot be waited out: the writer gives up, says so once,
// and the changes are named as lost.
TEST_F(SqliteStoreTest, AWriteRefusedForGoodIsGivenUp) {
  // The row in kOurTable goes in before the trigger exists; from then on each insert is refused
  // with the text given here.
  runSql(file, "PRAGMA application_id = " + std::to_string(kSettingsApplicationId) + ";" +
                   kOurTable +
                   "CREATE TRIGGER no_writes BEFORE INSERT ON preferences "
                   "BEGIN SELECT RAISE(ABORT, 'read only by policy'); END;");
  auto store = open();
  store->setInt("groupId", 3);
  EXPECT_FALSE(store->waitUntilSaved(std::chrono::seconds(30)));
  EXPECT_EQ(stateOf(*store), State::NotKept);
  EXPECT_EQ(store->saveStatus().reason, "the settings file refuses changes (read only by policy)");
  store->lookAtWriter();
  EXPECT_FALSE(store->changesSaved());
  // Closing comes before the count, because the lost changes are named only then, as the third
  // line.
  store.reset();
  EXPECT_EQ(lineCount(errors.str()), 3) << errors.str();
  EXPECT_NE(errors.str().find("gave up, changes will not be kept"), std::string::npos);
}

// A file the user may read but not write is read without leaving a log or shared memory
// beside it.
TEST_F(SqliteStoreTest, AReadOnlyFileLeavesNothingBesideIt) {
  // This name hides the fixture's open(), so the store below is constructed directly.
  fs::path open = dir / "open";
  fs::create_directories(open);
  // Here anyone may create files, so the folder's permissions cannot be what keeps the store from
  // leaving some.
  fs::permissions(open, fs::perms::all);
  fs::path readOnly = open / "settings.db";
  // In this mode SQLite normally creates a log and shared memory even for reading. They go away
  // when runSql closes, so the test starts with a single file.
  runSql(readOnly, std::string(kOurTable) + "PRAGMA journal_mode = WAL;");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    Unprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot drop root privileges";
    SqliteStore store(readOnly, Access::ReadWrite, errors);
    EXPECT_EQ(store.getString("twoHands", "no"), "yes");
    EXPECT_EQ(stateOf(store), State::NotKept);
    store.setInt("groupId", 2);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(open), fs::directory_iterator()), 1)
      << "files beside the read-only one";
}

// Every current value goes into a new file elsewhere; nothing is written over.
TEST_F(SqliteStoreTest, ACopyElsewhereHoldsEveryValueAndOverwritesNothing) {
  auto store = open();
  store->setString("twoHands", "yes");
  store->setInt("groupId", 9);
  std::string error;
  // There is no wait for the writer beforehand: the copy must hold the current values whether or
  // not they have reached the store's own file.
  ASSERT_TRUE(store->saveCopyTo(dir / "copy.db", error)) << error;
  EXPECT_EQ(storedText(dir / "copy.db", "twoHands"), "yes");
  EXPECT_EQ(storedText(dir / "copy.db", "groupId"), "9");
  EXPECT_EQ(applicationId(dir / "copy.db"), kSettingsApplicationId);
  writeBytes(dir / "taken.db", "mine");
  EXPECT_FALSE(store->saveCopyTo(dir / "taken.db", error));
  EXPECT_EQ(error, (dir / "taken.db").string() + " already exists");
  EXPECT_EQ(readBytes(dir / "taken.db"), "mine");
  // The folder for a copy must exist already; unlike the folder of the store's own file, it is not
  // created.
  EXPECT_FALSE(store->saveCopyTo(dir / "missing" / "copy.db", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

}  // namespace
}  // namespace plectrum::desktop
