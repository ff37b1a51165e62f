/*
 * Draws batches of textured or plain quads through OpenGL 2 or OpenGL ES 2, on a context that a
 * GlSurface supplies. Start-up loads the entry points, builds three shader programs and one shared
 * index buffer, then draws a little of everything once. Each frame starts with beginFrame, which
 * makes the context current, follows the output's size and resets the clip; drawQuads then copies
 * corners into a streaming vertex buffer and issues the draws. The bound program, blending and
 * texture are remembered in members so that repeats cost no call, which holds only while every
 * change of that state updates its member too.
 */
#include "engine/render/GlDevice.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

// The entry points this device calls. On the desktop they are fetched from the context and
// nothing links against a GL library; the same code runs on OpenGL 2 and OpenGL ES 2, whose
// common entry points and constants are those of the ES 2 header. The web links them directly.
#define AEROLANCE_GL_FUNCTIONS(F)                                  \
    F(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    F(PFNGLATTACHSHADERPROC, AttachShader)                         \
    F(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    F(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    F(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    F(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    F(PFNGLBUFFERDATAPROC, BufferData)                             \
    F(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    F(PFNGLCLEARPROC, Clear)                                       \
    F(PFNGLCLEARCOLORPROC, ClearColor)                             \
    F(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    F(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    F(PFNGLCREATESHADERPROC, CreateShader)                         \
    F(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    F(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    F(PFNGLDELETESHADERPROC, DeleteShader)                         \
    F(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    F(PFNGLDISABLEPROC, Disable)                                   \
    F(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    F(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    F(PFNGLENABLEPROC, Enable)                                     \
    F(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    F(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    F(PFNGLGENTEXTURESPROC, GenTextures)                           \
    F(PFNGLGETERRORPROC, GetError)                                 \
    F(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    F(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    F(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    F(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    F(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    F(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    F(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    F(PFNGLREADPIXELSPROC, ReadPixels)                             \
    F(PFNGLSCISSORPROC, Scissor)                                   \
    F(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    F(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    F(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    F(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
    F(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    F(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    F(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    F(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    F(PFNGLVIEWPORTPROC, Viewport)

// The function list is expanded twice here: once into a null pointer member per entry, once into
// the code in load() that fills it. A new OpenGL call therefore needs only a new line in the list.
struct GlFunctions {
#define AEROLANCE_GL_MEMBER(type, name) type name = nullptr;
    AEROLANCE_GL_FUNCTIONS(AEROLANCE_GL_MEMBER)
#undef AEROLANCE_GL_MEMBER

    // False (with a log line naming the first one missing) unless every entry point is there.
    bool load([[maybe_unused]] const GlSurface& surface) {
#ifdef __EMSCRIPTEN__
#define AEROLANCE_GL_ADDRESS(type, name) &gl##name
#else
// The literals join, so the entry Clear asks the surface for "glClear".
#define AEROLANCE_GL_ADDRESS(type, name) reinterpret_cast<type>(surface.procAddress("gl" #name))
#endif
// Expands to statements inside load(), so its return leaves load() at the first missing name and
// the members after it stay null.
#define AEROLANCE_GL_LOAD(type, name)                                  \
    name = AEROLANCE_GL_ADDRESS(type, name);                           \
    if (name == nullptr) {                                             \
        log(LogLevel::Warning, "Render", "OpenGL has no gl%s", #name); \
        return false;                                                  \
    }
        AEROLANCE_GL_FUNCTIONS(AEROLANCE_GL_LOAD)
#undef AEROLANCE_GL_LOAD
#undef AEROLANCE_GL_ADDRESS
        return true;
    }
};

namespace {

// Attribute slots, bound before linking.
constexpr GLuint kPosition = 0;
constexpr GLuint kColour = 1;
constexpr GLuint kTexCoord = 2;

// 16-bit indices, which every OpenGL ES 2 has: a draw takes at most this many quads.
constexpr int kQuadsPerDraw = 65536 / 4;
// 4096 quads of four 20-byte corners: 327,680 bytes.
constexpr std::size_t kFirstVertexCapacity = std::size_t{4096} * 4 * sizeof(DeviceVertex);

// Output pixels (y down) to clip space, by a uniform that follows the output's size. Corner
// colours come straight and are premultiplied here, as the textures are.
constexpr const char* kTintedVertex = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
attribute vec2 a_texCoord;
uniform vec2 u_scale;
varying vec4 v_colour;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    v_texCoord = a_texCoord;
})";
// Both factors are premultiplied, so the product is as well: an opaque red texel (1, 0, 0, 1)
// under a half-transparent white tint (0.5, 0.5, 0.5, 0.5) gives (0.5, 0, 0, 0.5).
constexpr const char* kTintedFragment = R"(
uniform sampler2D u_texture;
varying vec4 v_colour;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
})";
// Has no a_colour, so it is right only for corners whose tint would multiply by one; drawQuads
// checks that before choosing it.
constexpr const char* kPlainVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform vec2 u_scale;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_texCoord = a_texCoord;
})";
constexpr const char* kPlainFragment = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
})";
// For quads without a texture: the corner colour is the whole result, premultiplied like the
// others so that the same blending factors fit.
constexpr const char* kSolidVertex = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
})";
constexpr const char* kSolidFragment = R"(
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
})";

constexpr Color4B kOpaqueWhite{255, 255, 255, 255};

// Stops at the first corner that differs, so a tinted batch usually costs little to recognise. A
// count of zero gives true.
bool allOpaqueWhite(const DeviceVertex* corners, int count) {
    return std::all_of(corners, corners + count,
                       [](const DeviceVertex& corner) { return corner.color == kOpaqueWhite; });
}

// A handle is the OpenGL name itself, as createTexture returns it, with 0 meaning no texture.
GLuint glTexture(NativeTexture texture) {
    return static_cast<GLuint>(texture);
}

}  // namespace

// The context must already be current on entry: programs and buffers are made before the first
// makeCurrent, which comes with warmUp. The surface is consumed either way, and is destroyed with
// everything made so far when this returns null.
std::unique_ptr<GlDevice> GlDevice::create(std::unique_ptr<GlSurface> surface) {
    auto gl = std::make_unique<GlFunctions>();
    if (!gl->load(*surface)) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(surface), std::move(gl)));
    if (!device->setUp()) {
        return nullptr;
    }
    return device;
}

// es_ has to ask surface_, not the parameter, which is empty once moved from. This relies on
// surface_ being declared before es_ in the class, since members are initialised in that order.
GlDevice::GlDevice(std::unique_ptr<GlSurface> surface, std::unique_ptr<GlFunctions> gl)
    : surface_(std::move(surface)), gl_(std::move(gl)), es_(surface_->es()) {
}

// Runs before the members are destroyed, so the context and the function pointers still exist. It
// also cleans up after a setUp that stopped half way: programs never built have id 0 and are
// skipped, and OpenGL ignores buffer name 0. Textures are not tracked here; whoever created them
// destroys them.
GlDevice::~GlDevice() {
    makeCurrent();
    for (const ProgramState& program : programs_) {
        if (program.id != 0) {
            gl_->DeleteProgram(program.id);
        }
    }
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    gl_->DeleteBuffers(2, buffers);
}

// Leaves behind state that later calls count on and never set again: both buffers bound, the
// position array enabled, texture unit 0 active and byte alignment for pixel rows.
bool GlDevice::setUp() {
    if (!buildProgram(Program::Tinted, kTintedVertex, kTintedFragment) ||
        !buildProgram(Program::Plain, kPlainVertex, kPlainFragment) ||
        !buildProgram(Program::Solid, kSolidVertex, kSolidFragment)) {
        return false;
    }
    // Corners go bottom left, bottom right, top left, top right; both triangles hold the
    // top-left to bottom-right diagonal, as SDL's renderers draw them.
    std::vector<GLushort> indices;
    indices.reserve(std::size_t{kQuadsPerDraw} * 6);
    // Quad 1 has base 4 and gets 6, 5, 4 and 6, 7, 5. The last quad, 16383, has base 65532, so its
    // highest index is 65535, the largest that 16 bits hold.
    for (int quad = 0; quad < kQuadsPerDraw; ++quad) {
        const auto base = static_cast<GLushort>(quad * 4);
        indices.insert(indices.end(),
                       {static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 1), base,
                        static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3),
                        static_cast<GLushort>(base + 1)});
    }
    gl_->GenBuffers(1, &indexBuffer_);
    gl_->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                    GL_STATIC_DRAW);
    gl_->GenBuffers(1, &vertexBuffer_);
    // Stays bound for the device's life: BufferData, BufferSubData and VertexAttribPointer all act
    // on whatever buffer is bound here.
    gl_->BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_->EnableVertexAttribArray(kPosition);
    // The default alignment is 4. With 1, rows are read and written back to back, as fillTexture
    // packs them and readFrame expects them.
    gl_->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ActiveTexture(GL_TEXTURE0);
    warmUp();
    if (const GLenum error = gl_->GetError(); error != GL_NO_ERROR) {
        log(LogLevel::Warning, "Render", "OpenGL set-up failed (error 0x%x)", error);
        return false;
    }
    return true;
}

// A rasteriser without a GPU compiles its code for each program, blending and filtering the first
// time they draw together: tens of milliseconds each, a stutter when that is in the middle of a
// battle. Here it happens once, while the window opens.
void GlDevice::warmUp() {
    // Needed first: it sets the viewport and the programs' scale, without which the draws below
    // would have no proper place on the output.
    beginFrame();
    const DeviceVertex corners[4] = {{{0, 1}, kOpaqueWhite, {0, 1}},
                                     {{1, 1}, kOpaqueWhite, {1, 1}},
                                     {{0, 0}, kOpaqueWhite, {0, 0}},
                                     {{1, 0}, kOpaqueWhite, {1, 0}}};
    DeviceVertex tinted[4];
    std::copy(std::begin(corners), std::end(corners), tinted);
    // One corner that is not opaque white is enough to make drawQuads take the tinted program
    // instead of the plain one.
    tinted[0].color = {255, 255, 255, 128};
    // Sides of a power of two or not make different code too.
    for (const int side : {1, 3}) {
        const NativeTexture texture = createTexture(side, side);
        for (const Blending blending : {Blending::Replace, Blending::Alpha, Blending::Additive}) {
            // Texture 0 selects the solid program, which has no filtering to vary, so it sits
            // outside the inner loop.
            drawQuads(0, blending, corners, 1);
            for (const bool nearest : {false, true}) {
                if (texture != 0) {
                    setNearest(texture, nearest);
                    drawQuads(texture, blending, corners, 1);
                    drawQuads(texture, blending, tinted, 1);
                }
            }
        }
        // Drawing calls may only be queued; reading a pixel back makes them run now, before the
        // texture goes. Nothing is presented, and the next beginFrame clears what was drawn.
        waitForFrame();
        if (texture != 0) {
            destroyTexture(texture);
        }
    }
}

// Compiles and links one program and stores its id and uniform locations in programs_. On failure
// it logs the driver's message, deletes what it made and leaves the slot untouched.
bool GlDevice::buildProgram(Program which, const char* vertexSource, const char* fragmentSource) {
    // The version line must come before any other code, so the header is passed as the first of
    // two source strings. ES fragment shaders have no default precision for floats and need the
    // second line, which GLSL 1.10 does not know.
    const char* header = es_ ? "#version 100\nprecision mediump float;\n" : "#version 110\n";
    const auto compile = [&](GLenum stage, const char* source) -> GLuint {
        const GLuint shader = gl_->CreateShader(stage);
        const char* parts[] = {header, source};
        gl_->ShaderSource(shader, 2, parts, nullptr);
        gl_->CompileShader(shader);
        GLint compiled = GL_FALSE;
        gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            char text[512] = {};
            gl_->GetShaderInfoLog(shader, sizeof text, nullptr, text);
            log(LogLevel::Warning, "Render", "an OpenGL shader does not compile: %s", text);
            gl_->DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped when the vertex shader failed, so that fragment == 0 covers both failures below.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            gl_->DeleteShader(vertex);
        }
        return false;
    }
    const GLuint program = gl_->CreateProgram();
    gl_->AttachShader(program, vertex);
    gl_->AttachShader(program, fragment);
    // Locations take effect only at linking, so these come before it. Fixed slots let
    // pointAttributes serve every program; binding a name that a program does not declare is
    // harmless.
    gl_->BindAttribLocation(program, kPosition, "a_position");
    gl_->BindAttribLocation(program, kColour, "a_colour");
    gl_->BindAttribLocation(program, kTexCoord, "a_texCoord");
    gl_->LinkProgram(program);
    // The program keeps what it needs.
    gl_->DeleteShader(vertex);
    gl_->DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_->GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char text[512] = {};
        gl_->GetProgramInfoLog(program, sizeof text, nullptr, text);
        log(LogLevel::Warning, "Render", "an OpenGL program does not link: %s", text);
        gl_->DeleteProgram(program);
        return false;
    }
    ProgramState& state = programs_[static_cast<int>(which)];
    state.id = program;
    state.scale = gl_->GetUniformLocation(program, "u_scale");
    state.texture = gl_->GetUniformLocation(program, "u_texture");
    gl_->UseProgram(program);
    // The solid program has no u_texture, so its location is -1. The others sample unit 0, the
    // only one used.
    if (state.texture >= 0) {
        gl_->Uniform1i(state.texture, 0);
    }
    program_ = static_cast<int>(which);
    return true;
}

// Asks the surface afresh, so the answer can differ from wide_ and high_ until the next beginFrame
// takes it up. False when either side is zero.
bool GlDevice::outputSize(int* pixelsWide, int* pixelsHigh) const {
    surface_->drawableSize(pixelsWide, pixelsHigh);
    return *pixelsWide > 0 && *pixelsHigh > 0;
}

void GlDevice::makeCurrent() const {
    surface_->makeCurrent();
}

// Makes storage only: the texels are undefined until fillTexture writes them. Returns 0 on
// failure, which drawQuads takes as no texture.
NativeTexture GlDevice::createTexture(int width, int height) {
    makeCurrent();
    GLuint texture = 0;
    gl_->GenTextures(1, &texture);
    gl_->BindTexture(GL_TEXTURE_2D, texture);
    texture_ = texture;
    // OpenGL's default minifying filter wants mipmaps, which are never made here, and ES 2 samples
    // sizes that are not powers of two only without mipmaps and with clamped edges. Without these
    // four settings such a texture would read as black.
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    nullptr);
    if (const GLenum error = gl_->GetError(); error != GL_NO_ERROR || texture == 0) {
        log(LogLevel::Error, "Render", "cannot make a %dx%d texture (OpenGL error 0x%x)", width,
            height, error);
        destroyTexture(texture);
        return 0;
    }
    return texture;
}

// Takes straight alpha, with rows pitchBytes apart, and uploads a premultiplied copy. The source
// is left as it is, and rows_ is kept between calls to save allocations.
bool GlDevice::fillTexture(NativeTexture texture, const PixelRect& area, const std::uint8_t* rgba,
                           int pitchBytes) {
    // Premultiplied, in rows back to back (all OpenGL ES 2 reads).
    const auto rowBytes = static_cast<std::size_t>(area.w) * 4;
    rows_.resize(rowBytes * area.h);
    for (int y = 0; y < area.h; ++y) {
        const std::uint8_t* from = rgba + static_cast<std::ptrdiff_t>(y) * pitchBytes;
        std::uint8_t* to = &rows_[rowBytes * y];
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            const unsigned alpha = from[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25600, plus 127 and
                // divided by 255 gives 100. Alpha 255 leaves a colour unchanged and alpha 0 makes
                // it 0.
                to[i + c] = static_cast<std::uint8_t>((from[i + c] * alpha + 127) / 255);
            }
            to[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    makeCurrent();
    useTexture(texture);
    gl_->TexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE,
                       rows_.data());
    if (const GLenum error = gl_->GetError(); error != GL_NO_ERROR) {
        log(LogLevel::Error, "Render", "cannot fill a %dx%d texture (OpenGL error 0x%x)", area.w,
            area.h, error);
        return false;
    }
    return true;
}

void GlDevice::destroyTexture(NativeTexture texture) {
    makeCurrent();
    const GLuint name = glTexture(texture);
    // Deleting the bound texture makes OpenGL bind 0, and its name may be handed out again, so the
    // remembered binding must not outlive it.
    if (texture_ == texture) {
        texture_ = 0;
    }
    gl_->DeleteTextures(1, &name);
}

// The filter belongs to the texture, so it lasts until changed and applies to later draws only.
// New textures start out linear.
void GlDevice::setNearest(NativeTexture texture, bool nearest) {
    useTexture(texture);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GlDevice::beginFrame() {
    makeCurrent();
    int wide = 0, high = 0;
    surface_->drawableSize(&wide, &high);
    // True in the first frame with a real size, then only after a resize.
    if (wide != wide_ || high != high_) {
        wide_ = wide;
        high_ = high;
        gl_->Viewport(0, 0, wide_, high_);
        for (int which = 0; which < static_cast<int>(Program::Count); ++which) {
            gl_->UseProgram(programs_[which].id);
            // Uniforms belong to the program in use, so each is bound in turn. For 800 by 600 the
            // scale is (0.0025, -0.00333): x 400 lands on 0, and y 600 on -1, the bottom edge. The
            // std::max keeps an empty output from dividing by zero.
            gl_->Uniform2f(programs_[which].scale, 2.0f / static_cast<float>(std::max(wide_, 1)),
                           -2.0f / static_cast<float>(std::max(high_, 1)));
        }
        // The loop bound programs behind useProgram's back; -1 matches none, so the next draw
        // binds its own.
        program_ = -1;
    }
    // Clearing obeys the scissor, so last frame's clip would leave the rest of the output
    // uncleared.
    gl_->Disable(GL_SCISSOR_TEST);
    gl_->ClearColor(0, 0, 0, 1);
    gl_->Clear(GL_COLOR_BUFFER_BIT);
    gl_->Enable(GL_SCISSOR_TEST);
    gl_->Scissor(0, 0, wide_, high_);
    // Last frame's corners may still be read: new storage instead of a wait.
    vertexCursor_ = vertexCapacity_;
}

// Takes output pixels with y down and lasts until the next setClip or beginFrame. In an output 600
// high, a clip at y 10 and 50 high starts at row 540 from the bottom.
void GlDevice::setClip(const PixelRect& clip) {
    // OpenGL counts rows from the bottom.
    gl_->Scissor(clip.x, high_ - clip.y - clip.h, clip.w, clip.h);
}

// Needs four corners per quad, in the order the index buffer assumes. They are copied before the
// call returns. The context is not made current here, so beginFrame has to have done it.
void GlDevice::drawQuads(NativeTexture texture, Blending blending, const DeviceVertex* corners,
                         int quads) {
    const Program program = texture == 0                         ? Program::Solid
                            : allOpaqueWhite(corners, quads * 4) ? Program::Plain
                                                                 : Program::Tinted;
    useProgram(program);
    useBlending(blending);
    if (texture != 0) {
        useTexture(texture);
    }
    // The index buffer covers 16384 quads, so 20000 go out as 16384 and then 3616. With zero quads
    // nothing is drawn.
    for (int first = 0; first < quads; first += kQuadsPerDraw) {
        const int count = std::min(kQuadsPerDraw, quads - first);
        const std::size_t bytes = static_cast<std::size_t>(count) * 4 * sizeof(DeviceVertex);
        const std::size_t offset = reserveVertices(bytes);
        gl_->BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                           static_cast<GLsizeiptr>(bytes), corners + std::ptrdiff_t{first} * 4);
        // The indices start from 0 in every draw, so the attribute pointers are what moves to this
        // batch's corners.
        pointAttributes(offset, program != Program::Plain, program != Program::Solid);
        gl_->DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    }
}

// Returns the byte offset for the next batch. beginFrame sets the cursor to the capacity, so a
// frame's first batch always takes the branch that makes new storage.
std::size_t GlDevice::reserveVertices(std::size_t bytes) {
    if (vertexCursor_ + bytes > vertexCapacity_) {
        vertexCapacity_ = std::max({vertexCapacity_, bytes, kFirstVertexCapacity});
        // Keeps room for at least two batches of this size: 400,000 bytes in a new buffer lead to
        // a capacity of 800,000. The capacity never shrinks.
        while (vertexCapacity_ < bytes * 2) {
            vertexCapacity_ *= 2;
        }
        gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr,
                        GL_STREAM_DRAW);
        vertexCursor_ = 0;
    }
    const std::size_t offset = vertexCursor_;
    vertexCursor_ += bytes;
    return offset;
}

// With a buffer bound, the pointer arguments are byte offsets into it. Arrays the current program
// does not read are switched off, so no corner data is fetched for them.
void GlDevice::pointAttributes(std::size_t offset, bool colours, bool texCoords) {
    constexpr GLsizei kStride = sizeof(DeviceVertex);
    const auto at = [offset](std::size_t field) {
        return reinterpret_cast<const void*>(offset + field);
    };
    gl_->VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                             at(offsetof(DeviceVertex, position)));
    if (colours) {
        gl_->EnableVertexAttribArray(kColour);
        // GL_TRUE scales bytes to the range 0 to 1, so 255 arrives in the shader as 1.0.
        gl_->VertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                                 at(offsetof(DeviceVertex, color)));
    } else {
        gl_->DisableVertexAttribArray(kColour);
    }
    if (texCoords) {
        gl_->EnableVertexAttribArray(kTexCoord);
        gl_->VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                                 at(offsetof(DeviceVertex, texCoord)));
    } else {
        gl_->DisableVertexAttribArray(kTexCoord);
    }
}

void GlDevice::useProgram(Program which) {
    if (program_ != static_cast<int>(which)) {
        program_ = static_cast<int>(which);
        gl_->UseProgram(programs_[program_].id);
    }
}

// blending_ starts at -1, which matches no mode, so the first call always sets the state.
void GlDevice::useBlending(Blending blending) {
    if (blending_ == static_cast<int>(blending)) {
        return;
    }
    blending_ = static_cast<int>(blending);
    // SDL's renderers' mixing, for premultiplied colours.
    switch (blending) {
        case Blending::Replace:
            gl_->Disable(GL_BLEND);
            // Returns early because the end of the function turns blending on.
            return;
        case Blending::Alpha:
            // The source is already multiplied by its alpha, hence GL_ONE. Half-transparent red
            // (128, 0, 0, 128) over white gives 128 + 127 = 255 in red and 127 in green and blue.
            gl_->BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blending::Additive:
            // Colours add up and saturate, while the output's own alpha is left alone.
            gl_->BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    gl_->Enable(GL_BLEND);
}

// Also how fillTexture and setNearest reach a texture, since OpenGL's texture calls act on the
// bound one.
void GlDevice::useTexture(NativeTexture texture) {
    if (texture_ != texture) {
        texture_ = texture;
        gl_->BindTexture(GL_TEXTURE_2D, glTexture(texture));
    }
}

void GlDevice::present() {
    surface_->present();
}

// ReadPixels into plain memory cannot return before the drawing it depends on is done, so one
// pixel is enough to wait for it.
void GlDevice::waitForFrame() const {
    makeCurrent();
    std::uint32_t pixel = 0;
    gl_->ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
}

// Uses the size taken by the last beginFrame, not the surface's present one, and gives four bytes
// per pixel with the top row first. It expects the context to be current.
bool GlDevice::readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                         int* pixelsHigh) const {
    if (wide_ <= 0 || high_ <= 0) {
        log(LogLevel::Error, "Render", "cannot read the frame: nothing drawn");
        return false;
    }
    *pixelsWide = wide_;
    *pixelsHigh = high_;
    const auto rowBytes = static_cast<std::size_t>(wide_) * 4;
    pixels.resize(rowBytes * high_);
    gl_->ReadPixels(0, 0, wide_, high_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum error = gl_->GetError(); error != GL_NO_ERROR) {
        log(LogLevel::Error, "Render", "cannot read the frame (OpenGL error 0x%x)", error);
        return false;
    }
    // OpenGL's rows run bottom up.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With five rows, 0 swaps with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < high_ / 2; ++y) {
        std::uint8_t* top = &pixels[rowBytes * y];
        std::uint8_t* bottom = &pixels[rowBytes * (high_ - 1 - y)];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return true;
}

}  // namespace engine
