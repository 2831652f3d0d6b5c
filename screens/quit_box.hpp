// The question before quitting, and the screens' answers to what the person asks of the program
// itself (platform/input.hpp): F1's help, and quitting.
#pragma once

#include "platform/input.hpp"

namespace tl {

// A box over the screen with the question whether to quit although the game has moved on since it
// was last saved, and the yes and no icons; true for yes. Gives the picture back as it was.
bool ask_before_quitting();

// The help over the waiting screen; and a quit that goes at once while no game is running or
// nothing has changed since the game was saved or loaded, and asks first otherwise.
const RequestAnswers& screen_requests();

}  // namespace tl
