// What plectrum takes from an NSM server's open: a session folder only from an absolute path
// without "." or "..", and a JACK client name of the characters JACK names may hold.
#include <gtest/gtest.h>

#include "desktop/session/nsm_client.h"

namespace plectrum::desktop {
namespace {

TEST(NsmSession, SessionFolderTakesOnlyAnAbsolutePathWithoutDotParts) {
  struct Case {
    const char* path;
    bool usable;
  };
  for (Case c : {Case{"/home/u/NSM Sessions/song/plectrum.nABC", true}, Case{"/s/p", true},
                 Case{"", false}, Case{"relative/plectrum.nABC", false},
                 Case{"/home/u/session/../../etc/x", false}, Case{"/home/u/./x", false},
                 Case{"/home/u/..", false}}) {
    SCOPED_TRACE(c.path);
    std::optional<std::filesystem::path> folder = sessionFolder(c.path);
    EXPECT_EQ(folder.has_value(), c.usable);
    if (folder) {
      EXPECT_EQ(folder->string(), c.path);
    }
  }
}

TEST(NsmSession, JackNameKeepsWhatJackNamesMayHoldWithinTheLongest) {
  struct Case {
    const char* clientId;
    size_t longest;
    const char* name;
  };
  for (Case c : {Case{"nABCD", 63, "nABCD"}, Case{"plectrum.nXYZ_1-2", 63, "plectrum.nXYZ_1-2"},
                 Case{"a:b c/d", 63, "abcd"}, Case{"nABCDEFGH", 4, "nABC"},
                 Case{":: //", 63, "plectrum"}, Case{"", 63, "plectrum"}}) {
    SCOPED_TRACE(c.clientId);
    EXPECT_EQ(jackNameOf(c.clientId, c.longest), c.name);
  }
}

}  // namespace
}  // namespace plectrum::desktop
