// The start-up floor: a bare SDL2 + OpenGL program with the game's window that clears and presents.
// Usage: floor_clear --size WxH --frames N
#include "FloorWindow.h"

int main(int argc, char** argv) {
    const Floor::Options o = Floor::ParseArgs(argc, argv);
    Floor::Window w(o);
    for (long f = 0; f < o.frames && w.Poll(); ++f) {
        w.BeginFrame();
        glViewport(0, 0, w.width, w.height);
        glClearColor(0.96f, 0.84f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        w.EndFrame();
    }
    w.Report();
    return 0;
}
