// Draws the house ad on screen as a full-screen card over everything, with a button to close it.
#pragma once

#include "platform/types.h"

struct ImFont;

namespace plectrum::desktop {

class HouseAdSdk;

// Call once per frame inside an ImGui frame. Returns true while a card is shown: the program
// then holds play and the menus until the user closes it.
bool drawHouseAdOverlay(HouseAdSdk& ads, float screenWidth, float screenHeight, ImFont* titleFont,
                        ImFont* textFont);

// Where the card's Close button is on a screen of that size, in pixels from the top left.
Rect houseAdCloseButton(float screenWidth, float screenHeight);

}  // namespace plectrum::desktop
