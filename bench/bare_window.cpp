// The peer of the game's first picture: a bare SDL window with an OpenGL
// context, cleared once and swapped, as a plain program would open one.
// Prints "shown" once the swap has returned, then waits for its standard
// input to close.
#include <SDL.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  if (clearColor && clear) {
    clearColor(0.2f, 0.6f, 0.9f, 1.0f);
    clear(0x00004000);  // GL_COLOR_BUFFER_BIT
  }
  SDL_GL_SwapWindow(window);
  std::printf("shown\n");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
