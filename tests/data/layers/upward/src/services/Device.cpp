// Only the engine may talk to SDL.
#include <SDL.h>
