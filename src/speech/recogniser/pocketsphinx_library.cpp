#include "speech/recogniser/pocketsphinx_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <mutex>
#include <string>

#include "speech/recogniser/recogniser.h"

namespace speech {

namespace {

// Each function the recogniser calls: its member, its name in the library, and the library.
#define COURSE_POCKETSPHINX_FUNCTIONS(X)                             \
    X(args, ps_args, kPocketsphinx)                                  \
    X(init, ps_init, kPocketsphinx)                                  \
    X(free, ps_free, kPocketsphinx)                                  \
    X(lookupWord, ps_lookup_word, kPocketsphinx)                     \
    X(addWord, ps_add_word, kPocketsphinx)                           \
    X(setFsg, ps_set_fsg, kPocketsphinx)                             \
    X(logMath, ps_get_logmath, kPocketsphinx)                        \
    X(setSearch, ps_set_search, kPocketsphinx)                       \
    X(startStream, ps_start_stream, kPocketsphinx)                   \
    X(startUtterance, ps_start_utt, kPocketsphinx)                   \
    X(processRaw, ps_process_raw, kPocketsphinx)                     \
    X(endUtterance, ps_end_utt, kPocketsphinx)                       \
    X(hypothesis, ps_get_hyp, kPocketsphinx)                         \
    X(setPhoneLoop, ps_set_allphone_file, kPocketsphinx)             \
    X(segments, ps_seg_iter, kPocketsphinx)                          \
    X(nextSegment, ps_seg_next, kPocketsphinx)                       \
    X(segmentWord, ps_seg_word, kPocketsphinx)                       \
    X(segmentFrames, ps_seg_frames, kPocketsphinx)                   \
    X(segmentScores, ps_seg_prob, kPocketsphinx)                     \
    X(freeSegments, ps_seg_free, kPocketsphinx)                      \
    X(configInit, cmd_ln_init, kSphinxbase)                          \
    X(configFree, cmd_ln_free_r, kSphinxbase)                        \
    X(setLogFile, err_set_logfp, kSphinxbase)                        \
    X(freeString, ckd_free, kSphinxbase)                             \
    X(configFloat, cmd_ln_float_r, kSphinxbase)                      \
    X(setConfigFloat, cmd_ln_set_float_r, kSphinxbase)               \
    X(parseJsgf, jsgf_parse_string, kSphinxbase)                     \
    X(publicRule, jsgf_get_public_rule, kSphinxbase)                 \
    X(buildFsg, jsgf_build_fsg, kSphinxbase)                         \
    X(freeJsgf, jsgf_grammar_free, kSphinxbase)                      \
    X(freeFsg, fsg_model_free, kSphinxbase)                          \
    X(makeFsg, fsg_model_init, kSphinxbase)                          \
    X(fsgWord, fsg_model_word_add, kSphinxbase)                      \
    X(fsgStep, fsg_model_trans_add, kSphinxbase)                     \
    X(fsgEmptyStep, fsg_model_null_trans_add, kSphinxbase)           \
    X(fsgCloseEmptySteps, fsg_model_null_trans_closure, kSphinxbase) \
    X(logOf, logmath_log, kSphinxbase)                               \
    X(freeList, glist_free, kSphinxbase)

#ifdef __EMSCRIPTEN__

// A page has no shared libraries to open: the web build links the library in.
PocketsphinxLibrary openLibrary() {
    PocketsphinxLibrary f;
#define COURSE_TAKE_LINKED(member, symbol, library) f.member = &::symbol;
    COURSE_POCKETSPHINX_FUNCTIONS(COURSE_TAKE_LINKED)
#undef COURSE_TAKE_LINKED
    return f;
}

#else

// The sonames of Debian's libpocketsphinx3 and libsphinxbase3 (0.8+5prealpha).
constexpr const char* kPocketsphinx = "libpocketsphinx.so.3";
constexpr const char* kSphinxbase = "libsphinxbase.so.3";

template <class Function>
void resolve(void* library, const char* libraryName, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) throw RecogniserError(std::string(libraryName) + " has no " + name);
}

void* open(const char* name) {
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw RecogniserError(std::string("the speech recogniser's library could not be opened: ") + dlerror());
    return library;
}

PocketsphinxLibrary openLibrary() {
    // pocketsphinx needs sphinxbase's symbols; it names it itself, so opening it is enough.
    void* const opened[] = {open(kPocketsphinx), open(kSphinxbase)};
    const auto library = [&](const char* name) { return name == kPocketsphinx ? opened[0] : opened[1]; };
    PocketsphinxLibrary f;
#define COURSE_RESOLVE(member, symbol, name) resolve(library(name), name, #symbol, f.member);
    COURSE_POCKETSPHINX_FUNCTIONS(COURSE_RESOLVE)
#undef COURSE_RESOLVE
    return f;
}

#endif

}  // namespace

const PocketsphinxLibrary& pocketsphinx() {
    // Opened under a lock and kept: a failed opening is tried again at the next use.
    static std::mutex mutex;
    static PocketsphinxLibrary library;
    static bool opened = false;
    const std::lock_guard lock(mutex);
    if (!opened) {
        library = openLibrary();
        opened = true;
    }
    return library;
}

}  // namespace speech
