#include "engine/render/stretch_pass.h"

#include "engine/render/driver_allocations.h"
#include "engine/render/gl_program.h"
#include "engine/render/quality_tier.h"

namespace tumble {

namespace {

// The texel as it is, and nothing else to interpolate: a colour varying as well would let it
// share the interface's triangle setup code, but costs about 5 % more a frame on llvmpipe.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv);
}
)";

// A strip over the whole of clip space: position, uv.
constexpr float kQuad[] = {
    -1, -1, 0, 0,  //
    1,  -1, 1, 0,  //
    -1, 1,  0, 1,  //
    1,  1,  1, 1,
};

}  // namespace

StretchPass::StretchPass(std::string* error) : program_(std::make_unique<GlProgram>(kVertex, kFragment, error)) {
    if (!program_->id()) return;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    submitAtOnce_ = renderer && isSoftwareRenderer(renderer);
    GLint oldVao = 0, oldBuffer = 0, oldProgram = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
    const GLsizei stride = 4 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glUseProgram(program_->id());
    glUniform1i(program_->uniform("u_texture"), 0);
    glUseProgram(static_cast<GLuint>(oldProgram));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(oldBuffer));
    glBindVertexArray(static_cast<GLuint>(oldVao));
}

StretchPass::~StretchPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool StretchPass::ready() const { return program_->id() && vao_; }

void StretchPass::draw(GLuint texture, int width, int height) const {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    DriverAllocations driver;  // the first draw builds the driver's variant of the program
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // llvmpipe's threads then stretch while the interface is recorded: about 6 ms off a frame
    // with the clear panel on two cores.
    if (submitAtOnce_) glFlush();
    glBindVertexArray(0);
}

void StretchPass::abandon() {
    if (program_) program_->abandon();
    vao_ = vbo_ = 0;
}

}  // namespace tumble
