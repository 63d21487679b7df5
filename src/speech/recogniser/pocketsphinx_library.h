// The pocketsphinx library, opened the first time the recogniser is made rather than linked
// into the program: a course that never judges a take never maps it (nor the BLAS, LAPACK and
// Fortran libraries it brings), so start-up is the same with Say it as without.
#pragma once

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

namespace speech {

// The library's functions the recogniser calls, each with the library's own type.
struct PocketsphinxLibrary {
    decltype(&::ps_args) args = nullptr;
    decltype(&::cmd_ln_init) configInit = nullptr;
    decltype(&::cmd_ln_free_r) configFree = nullptr;
    decltype(&::ps_init) init = nullptr;
    decltype(&::ps_free) free = nullptr;
    decltype(&::ps_lookup_word) lookupWord = nullptr;
    decltype(&::ps_add_word) addWord = nullptr;  // what it returns is the caller's to free
    decltype(&::ckd_free) freeString = nullptr;
    decltype(&::ps_set_fsg) setFsg = nullptr;  // holds its own reference to the grammar
    decltype(&::ps_get_logmath) logMath = nullptr;
    decltype(&::cmd_ln_float_r) configFloat = nullptr;
    decltype(&::cmd_ln_set_float_r) setConfigFloat = nullptr;
    decltype(&::jsgf_parse_string) parseJsgf = nullptr;
    decltype(&::jsgf_get_public_rule) publicRule = nullptr;
    decltype(&::jsgf_build_fsg) buildFsg = nullptr;
    decltype(&::jsgf_grammar_free) freeJsgf = nullptr;
    decltype(&::fsg_model_free) freeFsg = nullptr;
    decltype(&::fsg_model_init) makeFsg = nullptr;
    decltype(&::fsg_model_word_add) fsgWord = nullptr;
    decltype(&::fsg_model_trans_add) fsgStep = nullptr;
    decltype(&::fsg_model_null_trans_add) fsgEmptyStep = nullptr;
    decltype(&::fsg_model_null_trans_closure) fsgCloseEmptySteps = nullptr;  // returns a list the caller frees
    decltype(&::glist_free) freeList = nullptr;
    decltype(&::logmath_log) logOf = nullptr;
    decltype(&::ps_set_search) setSearch = nullptr;
    decltype(&::ps_start_stream) startStream = nullptr;
    decltype(&::ps_start_utt) startUtterance = nullptr;
    decltype(&::ps_process_raw) processRaw = nullptr;
    decltype(&::ps_end_utt) endUtterance = nullptr;
    decltype(&::ps_get_hyp) hypothesis = nullptr;
    decltype(&::ps_set_allphone_file) setPhoneLoop = nullptr;
    decltype(&::ps_seg_iter) segments = nullptr;
    decltype(&::ps_seg_next) nextSegment = nullptr;  // frees the iterator at the end
    decltype(&::ps_seg_word) segmentWord = nullptr;
    decltype(&::ps_seg_frames) segmentFrames = nullptr;
    decltype(&::ps_seg_prob) segmentScores = nullptr;
    decltype(&::ps_seg_free) freeSegments = nullptr;
    decltype(&::err_set_logfp) setLogFile = nullptr;
};

// Opens the library once per process (it stays open) and returns its functions; throws
// RecogniserError naming the library or the function that is missing.
const PocketsphinxLibrary& pocketsphinx();

}  // namespace speech
