// Waiting for a frame's drawing without holding up the input: the frame's GL commands are sent
// off, and the program serves events until the GPU (or the software renderer's threads) has
// finished them; only then does it swap, which no longer has anything left to wait for.
#pragma once

#include <functional>

namespace plectrum::desktop {

// Sends the commands drawn so far and calls `serve` (which waits briefly on events) until they
// are done, for at most `longestSeconds`.
void waitForDrawing(const std::function<void()>& serve, double longestSeconds);

}  // namespace plectrum::desktop
