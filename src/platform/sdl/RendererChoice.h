// Which of SDL's renderers draws into the game's window, and what it is.
#pragma once

#include <SDL.h>

namespace qm::platform {

// The window's renderer, or null when none can be made. Where OpenGL can only
// be a software one, or SDL_RENDER_DRIVER asks for "software", SDL's software
// renderer draws straight into the window's pixels and batches its draws; a
// renderer the user named otherwise, or a framebuffer or batching setting the
// user made, stands.
SDL_Renderer* createWindowRenderer(SDL_Window* window);
// Whether the renderer is SDL's own software one (which fills at the flush).
bool isSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace qm::platform
