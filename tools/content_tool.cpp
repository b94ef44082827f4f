// content_tool: checks the authored track and lays rails out from Bezier control points.
//
//   content_tool check [--verbose] [--assets DIR] [PATH...]
//       Checks sections and levels (see tools/content/ContentChecks.h): the section rules, and a
//       ride of the knife through every section and every level with the game's gravity, jump,
//       ejection and capture rules, reporting every flight no rail catches. PATH is a section or
//       level by resource path ("sections/sec_b04_kicker", "All Levels/Level_01") or by file
//       ("assets/sections/sec_b04_kicker.json"); without one, everything under sections/ and
//       "All Levels/" and the level manager of Scenes/Game. --verbose lists every flight.
//       Exit 0 when there is no problem, 1 otherwise (warnings do not fail).
//
//   content_tool layout [--spacing S] [--assets DIR] FILE...
//       Rewrites the points of every rail or trunk in FILE that carries a BezierCurve: points
//       every S units (default 1) along the curve through its control points.
//
// Problems name the file and the field or object, one a line, then a summary line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "tools/content/BezierLayout.h"
#include "tools/content/ContentChecks.h"

namespace fs = std::filesystem;

namespace {

void Usage(std::ostream& out) {
    out << "usage: content_tool check [--verbose] [--assets DIR] [PATH...]\n"
           "       content_tool layout [--spacing S] [--assets DIR] FILE...\n";
}

// "assets/sections/x.json", "sections/x.json" or "sections/x" -> "sections/x".
std::string ResourcePath(const fs::path& root, const std::string& arg) {
    std::string p = arg;
    std::error_code ec;
    const fs::path abs = fs::weakly_canonical(fs::path(arg), ec);
    const fs::path rootAbs = fs::weakly_canonical(root, ec);
    if (!ec) {
        auto rel = abs.lexically_relative(rootAbs);
        if (!rel.empty() && rel.native()[0] != '.') p = rel.generic_string();
    }
    if (p.rfind("assets/", 0) == 0) p = p.substr(7);
    if (p.size() > 5 && p.ends_with(".json")) p = p.substr(0, p.size() - 5);
    return p;
}

std::vector<std::string> Under(const fs::path& root, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

int Check(const fs::path& root, const std::vector<std::string>& paths, bool verbose) {
    content::TemplateReader reader(root);
    content::ContentChecker checker(reader);
    content::Report report;
    checker.CheckKnife(report);
    std::vector<std::string> sections, levels;
    if (paths.empty()) {
        sections = Under(root, "sections");
        for (const std::string& l : Under(root, "All Levels"))
            levels.push_back(l.substr(std::string("All Levels/").size()));
        checker.CheckLevelManager("Scenes/Game", report);
    } else {
        for (const std::string& arg : paths) {
            const std::string p = ResourcePath(root, arg);
            if (p.rfind("All Levels/", 0) == 0)
                levels.push_back(p.substr(std::string("All Levels/").size()));
            else
                sections.push_back(p);
        }
    }
    for (const std::string& s : sections)
        checker.CheckSection(s, report);
    for (const std::string& l : levels)
        checker.CheckLevel(l, report);
    if (verbose)
        for (const std::string& f : report.flights)
            std::cout << "flight: " << f << "\n";
    for (const std::string& w : report.warnings)
        std::cout << "warning: " << w << "\n";
    for (const std::string& p : report.problems)
        std::cout << p << "\n";
    std::cout << "content_tool: " << report.sections << " sections, " << report.levels << " levels, "
              << report.flightsChecked << " flights: " << report.problems.size() << " problem"
              << (report.problems.size() == 1 ? "" : "s") << ", " << report.warnings.size() << " warning"
              << (report.warnings.size() == 1 ? "" : "s") << "\n";
    return report.problems.empty() ? 0 : 1;
}

int Layout(const fs::path& root, const std::vector<std::string>& files, float spacing) {
    if (files.empty()) {
        Usage(std::cerr);
        return 2;
    }
    int status = 0;
    for (const std::string& arg : files) {
        fs::path file = arg;
        if (!fs::exists(file)) file = root / (ResourcePath(root, arg) + ".json");
        std::ifstream in(file);
        if (!in) {
            std::cout << arg << ": no such file\n";
            status = 1;
            continue;
        }
        engine::Json j;
        try {
            j = engine::Json::parse(in);
        } catch (const std::exception& e) {
            std::cout << arg << ": not JSON (" << e.what() << ")\n";
            status = 1;
            continue;
        }
        in.close();
        const std::vector<std::string> done = content::LayOutFile(j, spacing);
        if (done.empty()) {
            std::cout << arg << ": no object with a BezierCurve and a LineMeshRenderer\n";
            continue;
        }
        std::ofstream out(file);
        out << j.dump(2) << "\n";
        for (const std::string& name : done)
            std::cout << arg << ": laid out \"" << name << "\"\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        Usage(std::cout);
        return 0;
    }
    fs::path root = engine::Assets::Root();
    bool verbose = false;
    float spacing = 1.0f;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verbose") {
            verbose = true;
        } else if (a == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--spacing" && i + 1 < argc) {
            char* end = nullptr;
            spacing = std::strtof(argv[++i], &end);
            if (*end != '\0' || !(spacing > 0.0f)) {
                std::cerr << "content_tool: --spacing wants a length above 0, got " << argv[i] << "\n";
                return 2;
            }
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "content_tool: unknown option " << a << "\n";
            Usage(std::cerr);
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (command == "check") return Check(root, paths, verbose);
    if (command == "layout") return Layout(root, paths, spacing);
    std::cerr << "content_tool: unknown command " << command << "\n";
    Usage(std::cerr);
    return 2;
}
