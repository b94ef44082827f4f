#pragma once
// ContentChecks: what the content tool checks in the authored track.
//
// Every section, on its own: a Section component on the root; start and end tags among the
// root's children, the end ahead of the start with the heading kept (streaming and section
// detection compare world z only); a water tag below every rail, deep enough that a knife riding
// the lowest rail stays dry; a knife only as a direct child; a speed regulator at another speed
// than 12 is a warning (the speed experiments only replace 12). Then a ride: the section between two plain
// straight sections (a rail along +z ending on the start tag, and one starting on the end tag), entered at 12
// units per second, or from the start tap for a section that carries the knife. Every flight must be caught
// (by a rail, an entry volume or solid ground followed by the tap a resting knife gets); the knife must never
// stop on a rail and must reach the next section. A rail the ride never reaches is reported as a warning.
//
// Every level: its sections exist; the start section carries the knife and no body section
// does; and the knife gets from the start tap to the end section: along the authored order for
// GAME levels, or through each section of the pool for the drawn (PROCEDURAL, START) levels.
// The level manager of the game scene must name existing levels and a revive section with a
// knife.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content/RideSimulator.h"

namespace content {

struct Report {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::vector<std::string> flights;  // one line per flight, for --verbose
    int sections = 0;
    int levels = 0;
    int flightsChecked = 0;
};

inline std::string Fixed1(float v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << v;
    return s.str();
}

class ContentChecker {
public:
    static constexpr const char* kKnifeTemplate = "knife/tpl_knife";
    static constexpr float kEntrySpeed = 12.0f;
    // The speed experiment's start rail (IncreaseSpeedABtest: 12 becomes 15).
    static constexpr float kFastEntrySpeed = 15.0f;

    explicit ContentChecker(TemplateReader& reader) : reader_(reader) {
        std::vector<std::string> problems;
        knife_ = ReadKnife(reader_, kKnifeTemplate, problems);
        knifeProblems_ = problems;
        plain_ = PlainSection(kEntrySpeed);
        plainFast_ = PlainSection(kFastEntrySpeed);
    }

    const KnifeModel& knife() const { return knife_; }
    const SectionModel& plain() const { return plain_; }

    const SectionModel& Section(const std::string& resourcePath) {
        auto it = sections_.find(resourcePath);
        if (it == sections_.end())
            it =
                sections_
                    .emplace(resourcePath, std::make_unique<SectionModel>(ReadSection(reader_, resourcePath)))
                    .first;
        return *it->second;
    }

    void CheckKnife(Report& report) const {
        for (const std::string& p : knifeProblems_)
            report.problems.push_back(p);
    }

    void CheckSection(const std::string& resourcePath, Report& report) {
        const SectionModel& s = Section(resourcePath);
        report.sections += 1;
        for (const std::string& p : s.problems)
            report.problems.push_back(p);
        if (!s.problems.empty() && s.rails.empty()) return;
        CheckRules(s, report);
        if (!s.hasStart || !s.hasEnd) return;

        if (s.hasKnife) {
            Track track;
            track.Append(s);
            track.Append(plain_);
            RideStart start;
            start.position = track.sections[0].frame.Point(s.knifePos);
            start.jump = true;
            RideThrough(s, track, start, 1, report, "");
            return;
        }
        // Entered at the usual speed, and as fast as a start rail sends the knife on under the
        // speed experiment.
        for (const SectionModel* lead : {&plain_, &plainFast_}) {
            Track track;
            track.Append(*lead);
            track.Append(s);
            track.Append(plain_);
            RideStart start;
            start.riding = true;
            start.rail = 0;
            start.x = lead->rails[0].lenght() - 15.0f;
            start.v = lead->rails[0].targetSpeed;
            const std::string speed = Fixed1(start.v);
            if (!RideThrough(s, track, start, 2, report,
                             lead == &plain_ ? "" : " (entered at " + speed + " units/s)"))
                return;
        }
    }

    void CheckLevel(const std::string& levelName, Report& report) {
        const std::string resourcePath = "All Levels/" + levelName;
        const std::string file = TemplateReader::DisplayName(resourcePath);
        report.levels += 1;
        std::vector<std::string> problems;
        const Json* level = reader_.File(resourcePath, problems);
        for (const std::string& p : problems)
            report.problems.push_back(p);
        if (!level) return;
        const std::string type = Text(level, "levelType").empty() ? "GAME" : Text(level, "levelType");
        const std::string startPath = Text(level, "startSection");
        const std::string endPath = Text(level, "endSection");
        std::vector<std::string> body;
        if (auto b = level->find("sections"); b != level->end() && b->is_array())
            for (const Json& e : *b)
                if (e.is_string()) body.push_back(e.get<std::string>());
        bool complete = true;
        auto need = [&](const std::string& path, const std::string& field) {
            if (path.empty() || !Exists(path)) {
                report.problems.push_back(file + ": /" + field + ": no section \"" + path + "\"");
                complete = false;
            }
        };
        need(startPath, "startSection");
        need(endPath, "endSection");
        for (size_t i = 0; i < body.size(); ++i)
            need(body[i], "sections/" + std::to_string(i));
        if (body.empty()) report.problems.push_back(file + ": /sections: the level has no body section");
        if (!complete || body.empty()) return;
        if (!Section(startPath).hasKnife)
            report.problems.push_back(file + ": /startSection: \"" + startPath + "\" carries no knife");
        for (size_t i = 0; i < body.size(); ++i)
            if (Section(body[i]).hasKnife)
                report.problems.push_back(file + ": /sections/" + std::to_string(i) + ": \"" + body[i] +
                                          "\" carries a knife (only start and revive sections may)");

        std::vector<std::vector<std::string>> rides;
        if (type == "GAME") {
            rides.push_back(body);
        } else {
            for (const std::string& b : body)
                rides.push_back({b});
        }
        for (const std::vector<std::string>& middle : rides) {
            Track track;
            track.Append(Section(startPath));
            for (const std::string& b : middle)
                track.Append(Section(b));
            track.Append(Section(endPath));
            RideStart start;
            start.position = track.sections[0].frame.Point(Section(startPath).knifePos);
            start.jump = true;
            Ride(track, start, static_cast<int>(track.sections.size()) - 1, file, report, nullptr);
        }
    }

    // The game scene's level manager: every level it names exists, the revive section carries a
    // knife. Returns the names of its levels (authored list, procedural, bonus) for checking.
    std::vector<std::string> CheckLevelManager(const std::string& scenePath, Report& report) {
        std::vector<std::string> names;
        std::vector<std::string> problems;
        const Json* scene = reader_.File(scenePath, problems);
        const std::string file = TemplateReader::DisplayName(scenePath);
        for (const std::string& p : problems)
            report.problems.push_back(p);
        if (!scene || !scene->contains("objects")) return names;
        for (const Json& object : (*scene)["objects"]) {
            const Json* components = object.contains("components") ? &object["components"] : nullptr;
            if (!components || !components->contains("LevelManager")) continue;
            const Json& lm = (*components)["LevelManager"];
            for (const Json& n : lm.value("levels", Json::array()))
                if (n.is_string()) names.push_back(n.get<std::string>());
            for (const char* field : {"proceduralLevelname", "bonusLevelname"})
                if (!Text(&lm, field).empty()) names.push_back(Text(&lm, field));
            for (const std::string& n : names)
                if (!Exists("All Levels/" + n))
                    report.problems.push_back(file + ": LevelManager: no level \"" + n +
                                              "\" under assets/All Levels/");
            const std::string revive = Text(&lm, "reviveSection");
            if (!revive.empty() && Exists(revive) && !Section(revive).hasKnife)
                report.problems.push_back(file + ": LevelManager/reviveSection: \"" + revive +
                                          "\" carries no knife");
        }
        return names;
    }

    bool Exists(const std::string& resourcePath) const {
        return std::filesystem::exists(reader_.root() / (resourcePath + ".json"));
    }

    // Rides `track` from `start` until a rail of section `target` takes the knife. Reports every
    // flight that no rail catches and a knife that stops on a rail; fills `reached` with the
    // rails that captured the knife.
    bool Ride(const Track& track, const RideStart& start, int target, const std::string& file, Report& report,
              std::vector<bool>* reached) {
        RideSimulator sim(track, knife_);
        const std::vector<RideEvent> events = sim.Run(
            start,
            [&](const RideState& s) {
                return s.riding && track.rails[static_cast<size_t>(s.rail)].section >= target;
            },
            240.0f);
        const RideEvent* launch = nullptr;
        for (const RideEvent& e : events) {
            using K = RideEvent::Kind;
            if (e.kind == K::EndEject || e.kind == K::MiddleEject || e.kind == K::Jump) {
                launch = &e;
                continue;
            }
            if (e.kind == K::Capture && reached) (*reached)[static_cast<size_t>(e.rail)] = true;
            if (!launch) continue;
            report.flightsChecked += 1;
            const std::string from = LaunchName(track, *launch);
            if (e.kind == K::Capture) {
                const Rail& to = track.rails[static_cast<size_t>(e.rail)];
                std::ostringstream line;
                line << file << ": " << from << " -> rail \"" << to.name << "\" of "
                     << Short(track.sections[static_cast<size_t>(to.section)].model->resourcePath)
                     << " after " << Fixed1(e.time - launch->time) << " s, "
                     << Fixed1(e.position.z - launch->position.z) << " ahead, "
                     << Fixed1(launch->position.y - e.position.y) << " lower"
                     << (launch->flip ? ", flipping" : "") << (e.side ? ", landing beside it" : "")
                     << (e.volume ? ", through its entry volume" : "");
                report.flights.push_back(line.str());
                launch = nullptr;
            } else if (e.kind == K::Land) {
                report.flights.push_back(file + ": " + from + " -> rests on solid ground at z " +
                                         Fixed1(e.position.z) + " (the tap of a resting knife jumps it on)");
                launch = nullptr;
            } else if (e.kind == K::Drown || e.kind == K::Lost) {
                report.problems.push_back(
                    LaunchWhere(track, *launch, file) + ": the flight " + from + " at " +
                    Fixed1(launch->speed) + " units/s " +
                    (e.kind == K::Drown ? "falls into the water " +
                                              Fixed1(e.position.z - launch->position.z) + " units ahead"
                                        : "is never caught") +
                    ": no rail catches it");
                return false;
            }
        }
        const RideState& end = sim.state();
        if (end.ended) return false;
        if (!(end.riding && track.rails[static_cast<size_t>(end.rail)].section >= target)) {
            if (end.riding) {
                const Rail& r = track.rails[static_cast<size_t>(end.rail)];
                report.problems.push_back(Where(r) + ": the knife comes to a stop on this rail (speed " +
                                          Fixed1(end.v) + " units/s)");
            } else {
                report.problems.push_back(
                    file + ": the knife never reaches " +
                    Short(track.sections[static_cast<size_t>(target)].model->resourcePath));
            }
            return false;
        }
        return true;
    }

private:
    // One ride through section `s` on `track`; the problems it finds get `label` appended. A rail
    // of `s` the ride never reaches is a warning (once, for the ride at the usual speed).
    bool RideThrough(const SectionModel& s, const Track& track, const RideStart& start, int target,
                     Report& report, const std::string& label) {
        std::vector<bool> reached(track.rails.size(), false);
        const size_t before = report.problems.size();
        const bool ok = Ride(track, start, target, s.file, report, &reached);
        for (size_t i = before; i < report.problems.size(); ++i)
            report.problems[i] += label;
        if (!ok || !label.empty()) return ok;
        for (size_t i = 0; i < track.rails.size(); ++i) {
            const Rail& r = track.rails[i];
            if (track.sections[static_cast<size_t>(r.section)].model == &s && !reached[i])
                report.warnings.push_back(Where(r) + ": the ride never reaches this rail");
        }
        return true;
    }

    void CheckRules(const SectionModel& s, Report& report) const {
        if (s.rootComponent.empty())
            report.problems.push_back(s.file + ": /components: the root carries no Section component");
        if (!s.hasStart)
            report.problems.push_back(s.file + ": /children: no StartTag object among the root's children");
        if (!s.hasEnd)
            report.problems.push_back(s.file + ": /children: no EndTag object among the root's children");
        if (s.hasStart && s.hasEnd) {
            const Quaternion toStart = Quaternion::Inverse(s.startRot);
            const Vector3 ahead = toStart * (s.endPos - s.startPos);
            if (ahead.z < 1.0f)
                report.problems.push_back(s.file +
                                          ": EndTag: the end tag must lie ahead of the start tag along +z");
            Vector3 heading = (toStart * s.endRot) * Vector3::forward;
            heading.y = 0.0f;
            if (Vector3::Angle(heading, Vector3::forward) > 1.0f)
                report.problems.push_back(s.file + ": EndTag: the end tag turns the track by " +
                                          Fixed1(Vector3::Angle(heading, Vector3::forward)) +
                                          " degrees; sections keep heading +z");
        }
        if (!s.hasWater) {
            report.problems.push_back(s.file +
                                      ": /children: no WaterTag object (every section needs water below it)");
        } else {
            float lowest = kInfinity;
            for (const Rail& r : s.rails)
                for (const RailPoint& p : r.points)
                    lowest = std::min(lowest, p.position.y);
            if (lowest < kInfinity && s.waterPos.y > lowest - knife_.colliderRadius - 0.05f)
                report.problems.push_back(s.file + ": WaterTag: the water (y " + Fixed1(s.waterPos.y) +
                                          ") must lie more than " + Fixed1(knife_.colliderRadius) +
                                          " below the lowest rail (y " + Fixed1(lowest) + ")");
        }
        if (s.hasKnife && !s.knifeIsDirectChild)
            report.problems.push_back(s.file + ": the knife must be a direct child of the section's root");
        // The speed experiments replace exactly 12: a rail at another speed is left out of them.
        for (const Rail& r : s.rails)
            if (r.hasController && r.targetSpeed != 12.0f)
                report.warnings.push_back(
                    Where(r) + ": /components/LineSpeedControler/targetSpeed: " + Fixed1(r.targetSpeed) +
                    " (the speed experiments change only rails at 12)");
    }

    static std::string Short(const std::string& resourcePath) {
        const size_t slash = resourcePath.rfind('/');
        return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    }

    static std::string Where(const Rail& r) {
        return r.file + ": " + (r.jsonPath.empty() ? "/" : r.jsonPath) + " (rail \"" + r.name + "\")";
    }

    std::string LaunchName(const Track& track, const RideEvent& launch) const {
        if (launch.kind == RideEvent::Kind::Jump) return "the jump at z " + Fixed1(launch.position.z);
        const Rail& r = track.rails[static_cast<size_t>(launch.rail)];
        return std::string(launch.kind == RideEvent::Kind::EndEject ? "off the end of" : "off the top of") +
               " rail \"" + r.name + "\" of " +
               Short(track.sections[static_cast<size_t>(r.section)].model->resourcePath);
    }

    std::string LaunchWhere(const Track& track, const RideEvent& launch, const std::string& file) const {
        if (launch.kind == RideEvent::Kind::Jump) return file;
        const Rail& r = track.rails[static_cast<size_t>(launch.rail)];
        return r.file == file ? Where(r) : file + " (in " + Where(r) + ")";
    }

    // A plain straight section: a rail of the game's usual size along +z from its start tag to its
    // end tag, riding at 12, with water 6 below.
    static SectionModel PlainSection(float speed) {
        SectionModel s;
        s.resourcePath = "(plain straight section)";
        s.file = s.resourcePath;
        s.rootComponent = "AdvancedSection";
        s.hasStart = s.hasEnd = s.hasWater = true;
        s.endPos = Vector3(0.0f, 0.0f, 40.0f);
        s.waterPos = Vector3(0.0f, -6.0f, 20.0f);
        Rail r;
        r.name = "PlainRail";
        r.file = s.file;
        r.scale = 0.35f;
        r.tubeRadius = 0.175f;
        r.tolerance = 1.0f;
        r.hasController = true;
        r.targetSpeed = speed;
        for (float z : {0.0f, 40.0f}) {
            RailPoint p;
            p.local = Vector3(0.0f, 0.0f, z);
            r.points.push_back(p);
        }
        detail::ComputeFrames(r.points, {false, false});
        r.Place();
        s.rails.push_back(r);
        return s;
    }

    TemplateReader& reader_;
    KnifeModel knife_;
    std::vector<std::string> knifeProblems_;
    SectionModel plain_, plainFast_;
    std::map<std::string, std::unique_ptr<SectionModel>> sections_;
};

}  // namespace content
