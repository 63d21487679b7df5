#include "speech/pocketsphinx_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "speech/recogniser.h"

namespace speech {

namespace {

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
    void* ps = open(kPocketsphinx);
    void* base = open(kSphinxbase);
    PocketsphinxLibrary f;
    resolve(ps, kPocketsphinx, "ps_args", f.args);
    resolve(ps, kPocketsphinx, "ps_init", f.init);
    resolve(ps, kPocketsphinx, "ps_free", f.free);
    resolve(ps, kPocketsphinx, "ps_lookup_word", f.lookupWord);
    resolve(ps, kPocketsphinx, "ps_add_word", f.addWord);
    resolve(ps, kPocketsphinx, "ps_set_fsg", f.setFsg);
    resolve(ps, kPocketsphinx, "ps_get_logmath", f.logMath);
    resolve(ps, kPocketsphinx, "ps_set_search", f.setSearch);
    resolve(ps, kPocketsphinx, "ps_start_utt", f.startUtterance);
    resolve(ps, kPocketsphinx, "ps_process_raw", f.processRaw);
    resolve(ps, kPocketsphinx, "ps_end_utt", f.endUtterance);
    resolve(ps, kPocketsphinx, "ps_get_hyp", f.hypothesis);
    resolve(base, kSphinxbase, "cmd_ln_init", f.configInit);
    resolve(base, kSphinxbase, "cmd_ln_free_r", f.configFree);
    resolve(base, kSphinxbase, "err_set_logfp", f.setLogFile);
    resolve(base, kSphinxbase, "ckd_free", f.freeString);
    resolve(base, kSphinxbase, "cmd_ln_float_r", f.configFloat);
    resolve(base, kSphinxbase, "jsgf_parse_string", f.parseJsgf);
    resolve(base, kSphinxbase, "jsgf_get_public_rule", f.publicRule);
    resolve(base, kSphinxbase, "jsgf_build_fsg", f.buildFsg);
    resolve(base, kSphinxbase, "jsgf_grammar_free", f.freeJsgf);
    resolve(base, kSphinxbase, "fsg_model_free", f.freeFsg);
    return f;
}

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
