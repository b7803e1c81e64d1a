// The drawing floor: a minimal instanced draw of a frame dumped from the game (SHELFMATCH_DUMP_FRAME):
// the same meshes and instances, one call per group, with plain diffuse light, then the HUD's triangles
// in one untextured call. What the game spends beyond this is its own overhead.
// Usage: floor_frame --size WxH --frames N --dump PATH   (PATH.hud beside it)
#include <stdexcept>

#include "FloorWindow.h"

namespace {

// The location numbers must match the glVertexAttribPointer calls in main. Locations 4 to 7 are
// the columns of the model matrix and 9 to 11 those of the normal matrix, which arrives ready for
// each instance, so the shader never inverts a matrix.
const char* kVS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";
// Light runs from 0.3 on faces turned away to 0.3 + 0.7 = 1.0 on faces turned straight to it. The
// normal is normalized again because interpolation across a triangle shortens it.
const char* kFS = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = max(dot(normalize(vNormal), normalize(vec3(-0.35, 0.8, -0.55))), 0.0) * 0.7 + 0.3;
    fragColor = vec4(vColor.rgb * d, vColor.a);
}
)";
// Maps HUD pixels to clip space: on a 540 wide screen x = 0 gives -1, x = 270 gives 0 and x = 540
// gives 1.
const char* kHudVS = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kHudFS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Compile results aren't read one by one: a shader that failed to compile makes the link fail, and
// that is what throws.
GLuint Program(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        glAttachShader(p, s);
        // Only marks the shader for deletion; GL keeps it for as long as it is attached to the
        // program.
        glDeleteShader(s);
    }
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("floor shader");
    return p;
}

// One instanced draw call. The vertex array remembers its buffers and attribute layout, so the
// buffer names needn't be kept.
struct Group {
    GLuint vao = 0;
    GLsizei indices = 0, instances = 0;
    bool transparent = false;
};

// Reads in 64 KiB pieces, so the size needn't be known beforehand. A file that can't be opened
// throws; an empty one gives an empty vector, which Reader rejects at the first Take.
std::vector<char> ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot read " + path);
    std::vector<char> data;
    char buf[1 << 16];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return data;
}

// A cursor over bytes it doesn't own: the vector must outlive the reader and the pointers that
// Take returns.
struct Reader {
    const std::vector<char>& d;
    size_t at = 0;
    const char* Take(size_t n) {
        // Checked before the cursor moves: in a 100-byte file at position 96, Take(4) succeeds and
        // a following Take(1) throws.
        if (at + n > d.size()) throw std::runtime_error("dump is cut short");
        const char* p = d.data() + at;
        at += n;
        return p;
    }
    uint32_t U32() {
        uint32_t v;
        // Copied instead of cast because the position may not be aligned for a uint32_t. The bytes
        // are taken in the machine's own order.
        std::memcpy(&v, Take(4), 4);
        return v;
    }
};

}  // namespace

// The try covers the whole body, so a bad argument, dump or shader ends in one message and exit
// code 1, after the window has been destroyed.
int main(int argc, char** argv) try {
    const Floor::Options o = Floor::ParseArgs(argc, argv);
    if (o.dump.empty()) throw std::runtime_error("--dump PATH is needed");
    // Opened before the dump is read because the uploads below need its GL context.
    Floor::Window w(o);

    // Geometry goes to GL and the file's copy is dropped, as a lean engine would.
    std::vector<Group> groups;
    float viewProj[16];  // the game camera's
    {
        const std::vector<char> data = ReadFile(o.dump);
        Reader r{data};
        if (std::memcmp(r.Take(8), "SMFRAME1", 8) != 0) throw std::runtime_error("not a frame dump");
        // The three reads happen in file order, since each declarator is completed before the next
        // one starts.
        const uint32_t vertexSize = r.U32(), instanceSize = r.U32(), count = r.U32();
        // Read only to move the cursor on; each group carries its own transparency flag.
        r.U32();  // where the transparent groups start
        std::memcpy(viewProj, r.Take(sizeof viewProj), sizeof viewProj);
        // A group is four 32-bit values, then its vertices, indices and instances. The Take calls
        // must keep this order, because nothing in the file marks where a block starts.
        for (uint32_t g = 0; g < count; ++g) {
            Group grp;
            const uint32_t nv = r.U32(), ni = r.U32(), nInst = r.U32();
            grp.transparent = r.U32() != 0;
            grp.indices = GLsizei(ni);
            grp.instances = GLsizei(nInst);
            GLuint bufs[3];
            glGenVertexArrays(1, &grp.vao);
            glGenBuffers(3, bufs);
            glBindVertexArray(grp.vao);
            glBindBuffer(GL_ARRAY_BUFFER, bufs[0]);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(nv) * vertexSize, r.Take(size_t(nv) * vertexSize),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            // Each vertex starts with a position (bytes 0 to 11), a normal (12 to 23) and a
            // four-byte colour (24 to 27), whose 0 to 255 is normalized to 0 to 1.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, GLsizei(vertexSize), (void*)0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, GLsizei(vertexSize), (void*)12);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(vertexSize), (void*)24);
            // The vertex array records the index buffer binding, so this must happen while grp.vao
            // is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufs[1]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ni) * 4, r.Take(size_t(ni) * 4), GL_STATIC_DRAW);
            // An attribute pointer captures the array buffer bound at the time of its call, so the
            // instance buffer has to be bound before the two loops below.
            glBindBuffer(GL_ARRAY_BUFFER, bufs[2]);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(nInst) * instanceSize,
                         r.Take(size_t(nInst) * instanceSize), GL_STATIC_DRAW);
            // A mat4 input takes four locations of one vec4 each, here at byte offsets 0, 16, 32
            // and 48. The divisor of 1 moves them on once per instance, not per vertex.
            for (int k = 0; k < 4; ++k) {
                glEnableVertexAttribArray(GLuint(4 + k));
                glVertexAttribPointer(GLuint(4 + k), 4, GL_FLOAT, GL_FALSE, GLsizei(instanceSize),
                                      (void*)(size_t(16) * k));
                glVertexAttribDivisor(GLuint(4 + k), 1);
            }
            for (int k = 0; k < 3; ++k) {  // after the model matrix and one vec4 of extras
                glEnableVertexAttribArray(GLuint(9 + k));
                // 64 bytes of matrix + 16 of extras = 80, so the three columns lie at 80, 92 and
                // 104, packed without padding.
                glVertexAttribPointer(GLuint(9 + k), 3, GL_FLOAT, GL_FALSE, GLsizei(instanceSize),
                                      (void*)(size_t(80) + 12 * size_t(k)));
                glVertexAttribDivisor(GLuint(9 + k), 1);
            }
            groups.push_back(grp);
        }
    }
    GLuint hudVao = 0;
    GLsizei hudVertices = 0;
    {
        const std::vector<char> data = ReadFile(o.dump + ".hud");
        Reader r{data};
        // The HUD file starts with the size of a vertex and their count, with no tag before them.
        const uint32_t size = r.U32(), n = r.U32();
        hudVertices = GLsizei(n);
        GLuint vbo;
        glGenVertexArrays(1, &hudVao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(hudVao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n) * size, r.Take(size_t(n) * size), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, GLsizei(size), (void*)0);
        glEnableVertexAttribArray(2);
        // The colour sits 16 bytes in; bytes 8 to 15 are passed over because the HUD shader has no
        // input for them.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(size), (void*)16);
    }
    glBindVertexArray(0);
    const GLuint lit = Program(kVS, kFS), hud = Program(kHudVS, kHudFS);
    for (long frame = 0; frame < o.frames && w.Poll(); ++frame) {
        w.BeginFrame();
        glViewport(0, 0, w.width, w.height);
        glClearColor(0.96f, 0.84f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Set anew in each frame because the HUD pass below switches depth testing and culling
        // off.
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glUseProgram(lit);
        glUniformMatrix4fv(glGetUniformLocation(lit, "uViewProj"), 1, GL_FALSE, viewProj);
        for (const Group& g : groups) {
            // Blending stays on and depth writes stay off for the groups that follow, so the
            // opaque groups have to come first in the dump.
            if (g.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            glBindVertexArray(g.vao);
            glDrawElementsInstanced(GL_TRIANGLES, g.indices, GL_UNSIGNED_INT, nullptr, g.instances);
        }
        // Must be back on before the next frame, since glClear leaves the depth buffer untouched
        // while depth writes are masked.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Set here too because a dump without transparent groups would reach this point with
        // blending off.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(hud);
        glUniform2f(glGetUniformLocation(hud, "uScreen"), float(w.width), float(w.height));
        glBindVertexArray(hudVao);
        glDrawArrays(GL_TRIANGLES, 0, hudVertices);
        // Keeps the next frame's opaque groups from being blended.
        glDisable(GL_BLEND);
        w.EndFrame();
    }
    w.Report();
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "floor_frame: %s\n", e.what());
    return 1;
}
