/*
 * Defines GL functions under the driver's own names, so calls from the test binary land here
 * first. Each wrapper bumps the shared counters through record and then forwards to the real
 * function, which next finds by name. Tests read the totals with glCallCounts and compare two
 * readings, because nothing resets them.
 */
#include "tests/engine/render/gl_spy.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tumble::test {

namespace {
// Atomic, so calls made from several threads at once are not lost.
std::atomic<long> calls{0};
std::atomic<long> withoutContext{0};

void record() {
    ++calls;
    // SDL tracks the current context per thread, so this asks about the calling thread. Such a
    // call raises both counters, so withoutContext counts a subset of calls.
    if (!SDL_GL_GetCurrentContext()) ++withoutContext;
}

template <class F>
F next(const char* name) {
    // RTLD_NEXT searches the libraries after this one in load order. A default lookup could find
    // the wrapper itself and recurse without end.
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "gl_spy: the driver has no %s\n", name);
        // Stopping here names the absent function; going on would jump through a null pointer.
        std::abort();
    }
    return reinterpret_cast<F>(f);
}
}  // namespace

// The two loads are separate, so a GL call on another thread can fall between them.
GlCallCounts glCallCounts() { return {calls.load(), withoutContext.load()}; }

}  // namespace tumble::test

using tumble::test::next;
using tumble::test::record;

// Each entry point: count, then call the driver's own.
#define GL_SPY(ret, name, params, args)                                   \
    extern "C" GL_APICALL ret GL_APIENTRY name params {                   \
        static auto real = next<ret(GL_APIENTRY*) params>(#name);         \
        record();                                                         \
        return real args;                                                 \
    }

// The static pointer is looked up on a wrapper's first call and kept, so an entry point that goes
// unused needs no driver symbol. Returning a void expression is legal in C++, which lets one macro
// serve both kinds of function. Signatures must match gl3.h exactly, and a GL function without a
// line here goes uncounted.
GL_SPY(void, glClear, (GLbitfield m), (m))
GL_SPY(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
GL_SPY(void, glEnable, (GLenum c), (c))
GL_SPY(void, glDrawElements, (GLenum m, GLsizei c, GLenum t, const void* i), (m, c, t, i))
GL_SPY(void, glDrawArrays, (GLenum m, GLint f, GLsizei c), (m, f, c))
GL_SPY(void, glGenBuffers, (GLsizei n, GLuint* b), (n, b))
GL_SPY(void, glGenTextures, (GLsizei n, GLuint* t), (n, t))
GL_SPY(void, glGenFramebuffers, (GLsizei n, GLuint* f), (n, f))
GL_SPY(void, glGenRenderbuffers, (GLsizei n, GLuint* r), (n, r))
GL_SPY(void, glGenVertexArrays, (GLsizei n, GLuint* a), (n, a))
GL_SPY(GLuint, glCreateShader, (GLenum t), (t))
GL_SPY(GLuint, glCreateProgram, (), ())
GL_SPY(void, glUseProgram, (GLuint p), (p))
GL_SPY(void, glBindFramebuffer, (GLenum t, GLuint f), (t, f))
GL_SPY(void, glBindTexture, (GLenum t, GLuint x), (t, x))
GL_SPY(void, glBindVertexArray, (GLuint a), (a))
GL_SPY(void, glBufferData, (GLenum t, GLsizeiptr s, const void* d, GLenum u), (t, s, d, u))
GL_SPY(void, glTexImage2D,
       (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum y, const void* p),
       (t, l, i, w, h, b, f, y, p))
GL_SPY(void, glTexStorage2D, (GLenum t, GLsizei l, GLenum f, GLsizei w, GLsizei h), (t, l, f, w, h))
GL_SPY(void, glUniformMatrix4fv, (GLint l, GLsizei c, GLboolean t, const GLfloat* v), (l, c, t, v))
GL_SPY(void, glBlitFramebuffer,
       (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield m, GLenum x),
       (a, b, c, d, e, f, g, h, m, x))
GL_SPY(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* p),
       (x, y, w, h, f, t, p))
GL_SPY(void, glDeleteBuffers, (GLsizei n, const GLuint* b), (n, b))
GL_SPY(void, glDeleteTextures, (GLsizei n, const GLuint* t), (n, t))
GL_SPY(void, glDeleteFramebuffers, (GLsizei n, const GLuint* f), (n, f))
GL_SPY(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* r), (n, r))
GL_SPY(void, glDeleteVertexArrays, (GLsizei n, const GLuint* a), (n, a))
GL_SPY(void, glDeleteProgram, (GLuint p), (p))
