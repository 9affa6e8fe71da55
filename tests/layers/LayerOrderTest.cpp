// The layer rule, held by a test: every folder's sources belong to one library, a game
// library declares only libraries below it in the layer order, and every
// #include "folder/..." names a header of the includer's own library or of one it
// depends on (directly or through others). Above shell/, only app/ (which starts the host)
// includes platform/, and no game library but platform/ includes SDL or GL. The libraries
// and what each declares come from the build (layers.txt, written by tamvik_layer); the
// sources are read from the tree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The game's libraries, bottom up: each may use only those before it.
const std::vector<std::string> kOrder = {"platform",        "shell", "physics_core", "physics_ragdoll",
                                         "physics_control", "scene", "items",        "game",
                                         "character",       "net",   "app"};
// Where each of them lives.
const std::map<std::string, std::string> kFolders = {
    {"platform", "platform"},
    {"shell", "shell"},
    {"physics_core", "physics/core"},
    {"physics_ragdoll", "physics/ragdoll"},
    {"physics_control", "physics/control"},
    {"scene", "scene"},
    {"items", "items"},
    {"game", "game"},
    {"character", "character"},
    {"net", "net"},
    {"app", "app"},
};
// Besides the game's libraries: the tests (tests/<folder>, the shared stage tests/support
// with base/ and game/), the benchmarks and the fuzz targets; each declares what it uses.
const std::set<std::string> kOtherTopFolders = {"tests", "bench", "fuzz"};

// The top folder of a path ("physics" of "physics/core/B2Compat.h"); the path itself for a file at the root.
std::string Top(const std::string& path) { return path.substr(0, path.find('/')); }

// True for the top folders that hold the game's, the tests' and the tools' C++.
bool IsCodeTop(const std::string& top) {
    if (kOtherTopFolders.count(top)) return true;
    for (const auto& entry : kFolders)
        if (Top(entry.second) == top) return true;
    return false;
}

struct Library {
    std::string folder, name;
    bool recurse = false;
    std::vector<std::string> deps;
};

std::vector<Library> ReadLayers(const std::string& path) {
    std::vector<Library> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Library lib;
        std::string mode, deps;
        if (!(fields >> lib.folder >> lib.name >> mode >> deps)) continue;
        lib.recurse = mode == "RECURSE";
        if (deps != "-") {
            std::istringstream list(deps);
            for (std::string d; std::getline(list, d, ',');) lib.deps.push_back(d);
        }
        out.push_back(lib);
    }
    return out;
}

class Layers {
public:
    explicit Layers(std::vector<Library> libs) : libs_(std::move(libs)) {
        for (const Library& l : libs_) byName_[l.name] = &l;
    }
    const std::vector<Library>& All() const { return libs_; }
    const Library* Named(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    // The library whose folder holds the file (the deepest such folder; a FLAT one holds only
    // the files directly in it); null when none does.
    const Library* Owner(const std::string& file) const {
        const Library* best = nullptr;
        const std::string dir = fs::path(file).parent_path().generic_string();
        for (const Library& l : libs_) {
            const bool inside = dir == l.folder || (l.recurse && dir.rfind(l.folder + "/", 0) == 0);
            if (inside && (!best || l.folder.size() > best->folder.size())) best = &l;
        }
        return best;
    }
    // Every library the named one uses, directly or through others.
    std::set<std::string> Closure(const std::string& name) const {
        std::set<std::string> seen;
        std::vector<std::string> todo = {name};
        while (!todo.empty()) {
            const std::string n = todo.back();
            todo.pop_back();
            const Library* l = Named(n);
            if (!l) continue;
            for (const std::string& d : l->deps)
                if (seen.insert(d).second) todo.push_back(d);
        }
        return seen;
    }

private:
    std::vector<Library> libs_;
    std::map<std::string, const Library*> byName_;
};

std::string Join(const std::vector<std::string>& list) {
    std::string s;
    for (const std::string& x : list) s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? "none" : s;
}

int OrderOf(const std::string& name) {
    auto it = std::find(kOrder.begin(), kOrder.end(), name);
    return it == kOrder.end() ? -1 : static_cast<int>(it - kOrder.begin());
}

// Every C++ source of the tree, as a path relative to the root; build trees and hidden
// folders are skipped.
std::vector<std::string> Sources(const fs::path& root) {
    std::vector<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name[0] == '.' || (it.depth() == 0 && name == "build")) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc")
            out.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Include {
    int line;
    std::string path;
    bool quoted;
};

std::vector<Include> Includes(const fs::path& file) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    for (int n = 1; std::getline(in, text); ++n)
        if (text.find("include") != std::string::npos && std::regex_search(text, m, directive))
            out.push_back({n, m[2].str(), m[1].str() == "\""});
    return out;
}

class LayerOrder : public ::testing::Test {
protected:
    LayerOrder() : root(TAMVIK_SOURCE_DIR), layers(ReadLayers(std::string(TAMVIK_BINARY_DIR) + "/layers.txt")) {}
    fs::path root;
    Layers layers;
};

TEST_F(LayerOrder, TheBuildRecordsEveryGameLibraryInItsFolder) {
    ASSERT_FALSE(layers.All().empty()) << "layers.txt is missing or empty";
    for (const auto& [name, folder] : kFolders) {
        const Library* l = layers.Named(name);
        if (!l) {
            if (fs::exists(root / folder))
                ADD_FAILURE() << folder << "/ exists but no tamvik_library names it " << name;
            continue;
        }
        EXPECT_EQ(l->folder, folder) << name;
    }
    for (const Library& l : layers.All()) {
        if (OrderOf(l.name) < 0 && !kOtherTopFolders.count(Top(l.folder)))
            ADD_FAILURE() << l.folder << "/ (library " << l.name << ") has no place in the layer order";
    }
}

TEST_F(LayerOrder, GameLibrariesDeclareOnlyLibrariesBelowThem) {
    for (const Library& l : layers.All()) {
        const int level = OrderOf(l.name);
        if (level < 0) continue;
        for (const std::string& d : l.deps) {
            const int below = OrderOf(d);
            if (!(below >= 0 && below < level))
                ADD_FAILURE() << l.folder << "/CMakeLists.txt: " << l.name << " declares " << d << ", which is "
                              << (below < 0 ? "not a game library" : "not below it")
                              << "; the order, bottom up: " << Join(kOrder);
        }
    }
}

TEST_F(LayerOrder, EverySourceBelongsToALibrary) {
    for (const std::string& file : Sources(root)) {
        if (IsCodeTop(Top(file)) && !layers.Owner(file))
            ADD_FAILURE() << file << ": in no library's folder (not built)";
    }
}

TEST_F(LayerOrder, EveryIncludeIsOfTheOwnLibraryOrADeclaredOne) {
    int checked = 0;
    for (const std::string& file : Sources(root)) {
        const Library* owner = layers.Owner(file);
        if (!owner) continue;  // reported above
        const std::set<std::string> uses = layers.Closure(owner->name);
        const bool gameLibrary = OrderOf(owner->name) >= 0;
        for (const Include& inc : Includes(root / file)) {
            const std::string where = file + ":" + std::to_string(inc.line) + ": ";
            if (!inc.quoted) {
                const bool platformOnly = inc.path.rfind("SDL", 0) == 0 || inc.path.rfind("GLES", 0) == 0 ||
                                          inc.path.rfind("EGL/", 0) == 0 || inc.path.rfind("GL/", 0) == 0;
                if (gameLibrary && platformOnly && owner->name != "platform")
                    ADD_FAILURE() << where << "<" << inc.path << ">: only platform/ talks to SDL and GL";
                continue;
            }
            std::string target = inc.path;
            if (target.find('/') == std::string::npos)
                target = fs::path(file).parent_path().generic_string() + "/" + target;
            const Library* lib = layers.Owner(target);
            if (!lib) {
                if (IsCodeTop(Top(target)))
                    ADD_FAILURE() << where << "\"" << inc.path << "\" is in no library's folder";
                continue;
            }
            ++checked;
            if (lib == owner) continue;
            if (!uses.count(lib->name))
                ADD_FAILURE() << where << "includes \"" << inc.path << "\" of " << lib->name << ", which "
                              << owner->name << " does not depend on (it declares " << Join(owner->deps) << ")";
            if (gameLibrary && lib->name == "platform" && owner->name != "shell" && owner->name != "app")
                ADD_FAILURE() << where << "includes \"" << inc.path << "\": above shell/ only app/ talks to platform/";
        }
    }
    EXPECT_GT(checked, 100) << "hardly any includes found: is TAMVIK_SOURCE_DIR the source tree?";
}

}  // namespace
