// The statements of package.course. The version line is read and judged before anything else,
// so that a package of a newer format is refused before any of it is taken in.
#include "content/course_file.h"

#include <filesystem>
#include <map>

#include "content/statement.h"
#include "content/text_file.h"
#include "content/value_syntax.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Turns the lines of package.course into fields of the Package and a manifest of scene and table
// files to be read afterwards. Each line is split into words, wrapped in a Statement and handed to
// the reader for its keyword, but the first line with words must pass as the version line before
// any other is accepted. After that a bad line costs only itself, so one pass can report several
// problems. Names and keywords are remembered with the line that first gave them, which lets a
// repeat point back to it.
constexpr const char* kNarrationPrefix = "narration:";

std::string versionText(int major, int minor) { return std::to_string(major) + "." + std::to_string(minor); }

// Serves one pass over one file: the line maps are never cleared, and the four references must
// outlive the reader.
class CourseReader {
public:
    CourseReader(Package& package, const LoadOptions& options, CourseManifest& manifest, Diagnostics& diagnostics)
        : package_(package), options_(options), manifest_(manifest), diagnostics_(diagnostics) {}

    // True means only that the version was accepted. Later lines may still have failed, and the
    // caller learns of that from the diagnostics.
    bool run() {
        std::string error;
        InsidePath path = resolveInside(package_.folder, kCourseFileName);
        // The file is opened only if its path resolved. The next line then puts the path's error
        // in place of the empty read error, so a single report covers both failures.
        auto file = path.error.empty() ? readTextFile(path.file, error) : std::nullopt;
        if (!path.error.empty()) error = path.error;
        if (!file) {
            diagnostics_.report({kCourseFileName, 0}, "the package has no readable package.course: " + error);
            return false;
        }
        bool versionSeen = false;
        for (std::size_t i = 0; i < file->lineCount(); ++i) {
            SourceLocation where{kCourseFileName, int(i) + 1};
            LexedLine lexed = lexLine(file->line(i));
            if (!lexed.error.empty()) {
                diagnostics_.report(where, describeLexError(lexed));
                // Before the version is known, an unreadable line ends the load, since nothing has
                // yet shown that the format can be read. Afterwards only that line is skipped.
                if (!versionSeen) return false;
                continue;
            }
            // Blank and comment lines give no words. They may therefore stand before the version
            // line, and no Statement is ever built from an empty list.
            if (lexed.words.empty()) continue;
            Statement statement(std::move(lexed.words), where, diagnostics_);
            if (!versionSeen) {
                if (!readVersion(statement)) return false;
                versionSeen = true;
                continue;
            }
            readStatement(statement);
        }
        // Reached without a version only when no line held a word, because a refused version line
        // has already returned above.
        if (!versionSeen) {
            diagnostics_.report({kCourseFileName, 0},
                                "package.course is empty: it must begin with `course-package MAJOR.MINOR`");
        }
        return versionSeen;
    }

private:
    bool readVersion(Statement& statement) {
        if (statement.keyword() != "course-package") {
            statement.fail("package.course must begin with `course-package MAJOR.MINOR`, not `" + statement.keyword() +
                           "`");
            return false;
        }
        if (!statement.expect(1, "course-package MAJOR.MINOR")) return false;
        const std::string& text = statement.arg(0).text;
        // Splits at the first dot. Without a dot, substr(0, npos) takes the whole text, so "2"
        // yields a major number but no minor one and is refused below.
        auto dot = text.find('.');
        auto major = parseWhole(text.substr(0, dot));
        auto minor = dot == std::string::npos ? std::optional<int>() : parseWhole(text.substr(dot + 1));
        if (!major || !minor || *major < 0 || *minor < 0) {
            statement.fail("the format version must be MAJOR.MINOR, not \"" + text + "\"");
            return false;
        }
        std::string supported = versionText(Package::kFormatMajor, Package::kFormatMinor);
        // Only the major number must match. A minor number above kFormatMinor is accepted and
        // recorded as written.
        if (*major > Package::kFormatMajor) {
            statement.fail("package format " + text + " is newer than this program reads (" + supported + ")");
            return false;
        }
        if (*major < Package::kFormatMajor) {
            statement.fail("package format " + text + " is older than this program reads (" + supported + ")");
            return false;
        }
        package_.formatMajor = *major;
        package_.formatMinor = *minor;
        return true;
    }

    void readStatement(Statement& statement) {
        const std::string& keyword = statement.keyword();
        if (keyword == "stage") return readStage(statement);
        if (keyword == "frame-rate") return readFrameRate(statement);
        if (keyword == "root") return readRoot(statement);
        if (keyword == "setting") return readSetting(statement);
        if (keyword == "include") return readInclude(statement);
        if (keyword == "table") return readTable(statement);
        if (keyword == "sound") return readSound(statement);
        // run() consumes the first version line itself, so this keyword can arrive here only as a
        // repeat.
        if (keyword == "course-package") return statement.fail("the format version is given twice");
        statement.fail("unknown statement `" + keyword + "` in package.course");
    }

    // The stage, frame rate and root are each given at most once.
    bool once(Statement& statement) {
        // emplace keeps an existing entry, so on a repeat `earlier` holds the first line. The
        // entry is made before the arguments are checked: a malformed `stage` still uses up its
        // one turn.
        auto [earlier, fresh] = singletons_.emplace(statement.keyword(), statement.where().line);
        if (!fresh)
            statement.fail("`" + statement.keyword() + "` is already given on line " + std::to_string(earlier->second));
        return fresh;
    }

    void readStage(Statement& statement) {
        if (!once(statement) || !statement.expect(2, "stage WIDTH HEIGHT")) return;
        auto width = statement.number(0, "the stage width", Bounds{1, 100000});
        auto height = statement.number(1, "the stage height", Bounds{1, 100000});
        // Width and height are both read before this test and are stored together or not at all.
        if (!statement.ok()) return;
        package_.stageWidth = *width;
        package_.stageHeight = *height;
    }

    void readFrameRate(Statement& statement) {
        if (!once(statement) || !statement.expect(1, "frame-rate FRAMES_PER_SECOND")) return;
        if (auto rate = statement.number(0, "the frame rate", Bounds{1, 1000})) package_.frameRate = *rate;
    }

    void readRoot(Statement& statement) {
        if (!once(statement) || !statement.expect(1, "root SYMBOL")) return;
        if (auto name = statement.name(0, "the root symbol")) {
            package_.rootSymbol = *name;
            // The name is recorded without checking that such a symbol exists. The line is kept
            // beside it so that a later problem with the root can be placed.
            manifest_.rootWhere = statement.where();
        }
    }

    void readSetting(Statement& statement) {
        if (!statement.expect(2, "setting NAME VALUE")) return;
        auto name = statement.name(0, "the setting");
        if (!name) return;
        // Settings may be many, but each name is given once; the first value stands and a repeat
        // is reported.
        auto [earlier, fresh] = settingLines_.emplace(*name, statement.where().line);
        if (!fresh) {
            statement.fail("setting \"" + *name + "\" is already given on line " + std::to_string(earlier->second));
            return;
        }
        // The value is stored as the text written, with no check of its meaning.
        package_.settings[*name] = statement.arg(1).text;
    }

    // A path inside the package that must name an existing file.
    std::optional<InsidePath> existingFile(Statement& statement, std::size_t index, std::string_view what) {
        // An empty result means the statement has already failed with a message, so callers need
        // not add one of their own.
        InsidePath path = resolveInside(package_.folder, statement.arg(index).text);
        if (!path.error.empty()) {
            statement.fail(path.error);
            return std::nullopt;
        }
        if (const std::string problem = plainFileProblem(path.file); !problem.empty()) {
            statement.fail(std::string(what) + " \"" + path.shown + "\" " + problem);
            return std::nullopt;
        }
        return path;
    }

    void readInclude(Statement& statement) {
        if (!statement.expect(1, "include SCENE_FILE")) return;
        auto path = existingFile(statement, 0, "scene file");
        if (!path) return;
        // The key is the resolved file, not the written text, so two spellings that resolve to the
        // same path count as one scene.
        auto [earlier, fresh] = includeLines_.emplace(path->file, statement.where().line);
        if (!fresh) {
            statement.fail("scene file \"" + path->shown + "\" is already included on line " +
                           std::to_string(earlier->second));
            return;
        }
        // Scenes are listed in the order of their `include` lines.
        manifest_.scenes.push_back(NamedFile{{}, *path, statement.where()});
    }

    void readTable(Statement& statement) {
        if (!statement.expect(2, "table NAME FILE")) return;
        auto name = statement.name(0, "the table");
        if (!name) return;
        auto path = existingFile(statement, 1, "table file");
        if (!path) {
            // This happens before tableLines_ is touched, so a refused line does not claim the
            // name and a later line may still declare the table.
            manifest_.refusedTables.insert(*name);
            return;
        }
        auto [earlier, fresh] = tableLines_.emplace(*name, statement.where().line);
        if (!fresh) {
            statement.fail("table \"" + *name + "\" is already declared on line " + std::to_string(earlier->second));
            return;
        }
        manifest_.tables.push_back(NamedFile{*name, *path, statement.where()});
    }

    void readSound(Statement& statement) {
        if (!statement.expect(2, "sound NAME FILE  or  sound NAME narration:FILE")) return;
        auto name = statement.name(0, "the sound");
        if (!name) return;
        // Sounds need no line map: the package's own entries carry their line in `origin`. A
        // refused sound is never entered there and so does not count as declared.
        if (const SoundAsset* earlier = findSound(*name)) {
            statement.fail("sound \"" + *name + "\" is already declared on line " +
                           std::to_string(earlier->origin.line));
            return;
        }
        SoundAsset sound{*name, {}, statement.where()};
        std::string_view written = statement.arg(1).text;
        if (written.starts_with(kNarrationPrefix)) {
            // Leaves the path alone: `narration:intro/one.wav` becomes `intro/one.wav`. The view
            // points into the statement's own word, which outlives it.
            written.remove_prefix(std::string_view(kNarrationPrefix).size());
            sound.narration = true;
            InsidePath path = narrationPath(written);
            // Unlike the files read through existingFile, a narration file is not checked for
            // existence here.
            if (!path.error.empty()) statement.fail(path.error);
            sound.file = path.file;
        } else if (auto path = existingFile(statement, 1, "sound file")) {
            sound.file = path->file;
        }
        // Catches a failure from either branch, so a sound enters the package only when its path
        // was accepted.
        if (!statement.ok()) {
            manifest_.refusedSounds.insert(*name);
            return;
        }
        package_.sounds.emplace(*name, std::move(sound));
    }

    // With no narration folder given, only the form of the path is checked. Otherwise it is
    // resolved against the folder's canonical path, which is worked out at the first narration
    // line and reused.
    InsidePath narrationPath(std::string_view written) {
        if (options_.narrationFolder.empty()) return checkRelative(written, "narration");
        if (narrationBase_.empty()) {
            std::error_code error;
            fs::path absolute = fs::absolute(options_.narrationFolder, error);
            // weakly_canonical accepts trailing parts that do not exist, so a folder that is not
            // there yet is not an error in itself.
            if (!error) narrationBase_ = fs::weakly_canonical(absolute, error);
            if (error) {
                // An empty base means "not resolved yet", so clearing it makes the next narration
                // line try again instead of using a failed result.
                narrationBase_.clear();
                return InsidePath{{},
                                  std::string(written),
                                  "narration folder \"" + options_.narrationFolder.string() +
                                      "\" cannot be resolved: " + error.message()};
            }
        }
        return resolveInside(narrationBase_, written, "narration");
    }

    const SoundAsset* findSound(std::string_view name) const {
        auto found = package_.sounds.find(name);
        return found == package_.sounds.end() ? nullptr : &found->second;
    }

    Package& package_;
    const LoadOptions& options_;
    CourseManifest& manifest_;
    Diagnostics& diagnostics_;
    fs::path narrationBase_;
    // Maps a keyword to the line that first gave it; the maps below do the same for names and
    // files.
    std::map<std::string, int> singletons_;
    std::map<std::string, int> settingLines_;
    std::map<std::string, int> tableLines_;
    std::map<fs::path, int> includeLines_;
};

}  // namespace

bool readCourseFile(Package& package, const LoadOptions& options, CourseManifest& manifest, Diagnostics& diagnostics) {
    return CourseReader(package, options, manifest, diagnostics).run();
}

}  // namespace content
