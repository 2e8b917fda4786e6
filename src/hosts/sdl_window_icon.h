#pragma once

struct SDL_Window;

namespace platform {

// Gives a window the program's icon, for the task bar and the window list.
void SetWindowIcon(SDL_Window* window);

}  // namespace platform
