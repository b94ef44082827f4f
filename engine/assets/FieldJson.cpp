/*
 * Converts between JSON and the typed fields that visit functions expose. Reading collects the
 * fields, matches JSON keys to them by name and hands each value to ReadValue, which switches on
 * the field's kind and recurses through lists and records. Problems go into a shared AssetErrors
 * with their path, and objects and lists carry on after a bad member so one pass can report
 * several. References to objects are not resolved here: ReadRef queues them in `pending` while the
 * field stays null. Writing switches on the same kinds in the other direction.
 */
#include "engine/assets/FieldJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldWalk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Accepts a JSON number or one of five texts for values JSON cannot write as numbers. The texts
// are matched exactly, so "nan" or "+Infinity" is refused. `out` is set only when the result is
// true, so test the result before using it.
bool NumberOf(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Infinity" || s == "inf") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity" || s == "-inf") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    return false;
}

// Components of vectors, rotations and colours: finite numbers only (an infinite or NaN position
// poisons every transform below it).
bool Floats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t* count = nullptr) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        double d;
        // Finiteness is tested after narrowing: 1e39 is finite as a double but becomes infinite as
        // a float, so it is refused. A failure part way leaves the earlier entries of `out`
        // written, which is why callers pass a local array and copy it only on success.
        if (!NumberOf(j[i], d) || !std::isfinite(static_cast<float>(d))) return false;
        out[i] = static_cast<float>(d);
    }
    if (count) *count = j.size();
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(const Json& j, Color& out) {
    // Alpha starts at 1, so [r, g, b] and "#RRGGBB" give an opaque colour.
    float v[4] = {0, 0, 0, 1};
    if (Floats(j, v, 3, 4)) {
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    // Length 7 is '#' plus three pairs of digits, and 9 adds an alpha pair. `(size - 1) / 2` below
    // turns these into 3 or 4 rounds.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        // Pair i starts at index 1 + 2i. For "#FF8000", i = 1 reads '8' and '0', giving 8 * 16 + 0
        // = 128 and then 128 / 255, about 0.502.
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

const char* WrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
        default:
            return "Clamp";
    }
}

bool ParseWrap(const Json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Clamp")
        out = WrapMode::Clamp;
    else if (s == "Loop")
        out = WrapMode::Loop;
    else if (s == "PingPong")
        out = WrapMode::PingPong;
    else
        return false;
    return true;
}

// Takes a bare array of keys, or an object with `keys` and optional wrap modes. The result is
// built in a local curve and moved to `out` at the end, so a bad value leaves the field's old
// curve alone. `problem` comes back as a path below the curve plus a message, in the form
// AddProblem splits.
bool ParseCurve(const Json& j, AnimationCurve& out, std::string& problem) {
    const Json* keys = &j;
    AnimationCurve curve;
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "keys") continue;
            if (k == "preWrap" || k == "postWrap") {
                if (!ParseWrap(v, k == "preWrap" ? curve.preWrapMode : curve.postWrapMode)) {
                    problem = "/" + k + ": expected Clamp, Loop or PingPong, got " + DescribeJson(v);
                    return false;
                }
                continue;
            }
            problem = "/" + k + ": unknown field";
            return false;
        }
        auto it = j.find("keys");
        if (it == j.end()) {
            problem = ": expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}";
            return false;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        problem = ": expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, got " +
                  DescribeJson(*keys);
        return false;
    }
    std::vector<Keyframe> list;
    for (size_t i = 0; i < keys->size(); ++i) {
        float v[4] = {0, 0, 0, 0};
        size_t n = 0;
        // A key has both tangents or neither. The range 2 to 4 would let three numbers through, so
        // n == 3 is refused separately; with two numbers the tangents keep the zeros from above.
        if (!Floats((*keys)[i], v, 2, 4, &n) || n == 3) {
            // The index goes under "/keys/" only when the file has that member: the third key is
            // "/keys/2" in an object and "/2" in a bare array.
            problem = std::string(j.is_object() ? "/keys/" : "/") + std::to_string(i) +
                      ": expected a key [time, value] or [time, value, inTangent, outTangent], got " +
                      DescribeJson((*keys)[i]);
            return false;
        }
        list.emplace_back(v[0], v[1], v[2], v[3]);
    }
    curve.SetKeys(std::move(list));
    out = std::move(curve);
    return true;
}

// Like ParseCurve, changes `out` only after the whole object has been read. `mode`, `colors` and
// `alphas` are each optional: without a mode it is Blend, and a missing list is passed on empty.
bool ParseGradient(const Json& j, Gradient& out, std::string& problem) {
    if (!j.is_object()) {
        problem =
            ": expected a gradient {\"colors\": [[time, r, g, b], ...], \"alphas\": [[time, a], ...]}, got " +
            DescribeJson(j);
        return false;
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    for (auto& [k, v] : j.items()) {
        if (k == "mode") {
            if (v == "Blend")
                mode = GradientMode::Blend;
            else if (v == "Fixed")
                mode = GradientMode::Fixed;
            else {
                problem = "/mode: expected Blend or Fixed, got " + DescribeJson(v);
                return false;
            }
        } else if (k == "colors" || k == "alphas") {
            bool isColor = k == "colors";
            if (!v.is_array()) {
                problem = "/" + k + ": expected an array, got " + DescribeJson(v);
                return false;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                float f[4] = {0, 0, 0, 0};
                if (!Floats(v[i], f, isColor ? 4 : 2, isColor ? 4 : 2)) {
                    problem = "/" + k + "/" + std::to_string(i) + ": expected " +
                              (isColor ? "[time, r, g, b]" : "[time, alpha]") + ", got " + DescribeJson(v[i]);
                    return false;
                }
                // The file puts time first, but the key constructors take it last. [0.5, 1, 0, 0]
                // becomes a red key at time 0.5; alpha comes only from the other list.
                if (isColor)
                    colors.emplace_back(Color(f[1], f[2], f[3]), f[0]);
                else
                    alphas.emplace_back(f[1], f[0]);
            }
        } else {
            problem = "/" + k + ": unknown field";
            return false;
        }
    }
    out = Gradient{};
    out.mode = mode;
    out.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

// Splits a nested problem "/sub/path: message" or ": message" into the caller's path.
void AddProblem(AssetErrors& errors, const std::string& path, const std::string& problem) {
    // With path "/curve", "/keys/2: expected a key" is reported at "/curve/keys/2" as "expected a
    // key", and ": expected a curve" at "/curve" itself. A problem that starts with '/' must
    // contain ": ", as the split depends on it.
    if (!problem.empty() && problem[0] == '/') {
        size_t colon = problem.find(": ");
        errors.Add(path + problem.substr(0, colon), problem.substr(colon + 2));
    } else {
        errors.Add(path, problem.substr(problem.rfind(": ", 0) == 0 ? 2 : 0));
    }
}

}  // namespace

Json FloatToJson(double value, bool singlePrecision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (!singlePrecision) return value;
    // The shortest text that reads back as the same float, so 0.1f is written 0.1.
    char buf[32];
    // 32 bytes hold the shortest form of a float with room to spare. to_chars adds no terminator,
    // so the next line writes the one strtod needs.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// Reading ------------------------------------------------------------------------------------------

bool FieldReader::Fail(const std::string& path, const std::string& expected, const Json& got) {
    errors_.Add(path, "expected " + expected + ", got " + DescribeJson(got));
    return false;
}

namespace {
// A number an enum with names does not list is a mistake in the file (a flags enum takes any
// combination of its values).
bool EnumValueKnown(const EnumNames& names, bool flags, long long v) {
    if (!flags) return names.NameOf(v) != nullptr;
    // `all` gathers the bits the enum names. With values 1, 2 and 4 it is 7: 5 has no bit outside
    // it and passes, 8 does and is refused. Zero passes too, even without a name of its own.
    long long all = 0;
    for (long long value : names.values)
        all |= value;
    return (v & ~all) == 0;
}

// The texts of a field that names assets each load as the named type.
void CheckNamedAssets(AssetErrors& errors, const CollectedField& field, const std::string& path) {
    // Each asset is loaded to find out whether it can be; the result is dropped and only a problem
    // is reported. The field keeps its short text, and the prefix is added for the load alone:
    // prefix "Levels/" and text "L1" load "Levels/L1".
    const FieldRule& rule = field.rule;
    auto check = [&](const std::string& name, const std::string& at) {
        if (name.empty()) {
            if (!rule.emptyAllowed) errors.Add(at, "names no asset (an empty text)");
            return;
        }
        std::string problem;
        if (!detail::LoadFieldAsset(*rule.namedType, rule.prefix + name, problem))
            errors.Add(at, "names " + problem);
    };
    const FieldType& t = *field.type;
    // Handles a string or a list of strings; a rule on a field of another kind has no effect here.
    // List problems are reported at the index of the element.
    if (t.kind == FieldKind::String) {
        check(*static_cast<const std::string*>(field.data), path);
    } else if (t.kind == FieldKind::List && t.element().kind == FieldKind::String) {
        for (size_t i = 0, n = t.size(field.data); i < n; ++i)
            check(*static_cast<const std::string*>(t.at(field.data, i)), json_path::Append(path, i));
    }
}

// Shared by ReadFields for a whole object and ReadValue for nested records; both check first that
// `json` is an object. `path` locates a value for error messages, while `slot` starts empty at the
// object being read and goes into pending references.
void ReadFieldsAt(FieldReader& reader, const Json& json, const VisitFn& visit, const std::string& path,
                  const std::string& slot, std::initializer_list<std::string_view> reserved,
                  std::vector<std::string>* written, bool ignoreUnknown) {
    std::vector<CollectedField> fields = CollectFields(visit);
    for (auto& [key, value] : json.items()) {
        bool skip = false;
        for (auto r : reserved)
            if (key == r) skip = true;
        if (skip) continue;
        // The search does not stop at a match: if two collected fields share a name, the later one
        // is filled. WriteFields agrees, since there the later value replaces the earlier.
        const CollectedField* field = nullptr;
        for (auto& f : fields)
            if (key == f.name) field = &f;
        std::string memberPath = json_path::Append(path, key);
        if (!field) {
            if (!ignoreUnknown) reader.errors().Add(memberPath, "unknown field");
            continue;
        }
        // Named assets are checked only once the text itself has been read, and only while
        // Assets::FollowingNames() holds, because checking loads them.
        if (reader.ReadValue(value, field->data, *field->type, memberPath, json_path::Append(slot, key)) &&
            field->rule.namedType && Assets::FollowingNames())
            CheckNamedAssets(reader.errors(), *field, memberPath);
        // Recorded even when the value failed: the list says which known fields the JSON mentions,
        // not which were read without error.
        if (written) written->push_back(key);
    }
}
}  // namespace

void FieldReader::ReadFields(const Json& json, const VisitFn& visit, const std::string& path,
                             std::initializer_list<std::string_view> reserved) {
    // `written` describes the latest call only, so use it before the next one. `pending` is not
    // cleared here and keeps growing across calls on the same reader.
    written.clear();
    if (!json.is_object()) {
        Fail(path, "an object", json);
        return;
    }
    ReadFieldsAt(*this, json, visit, path, "", reserved, &written, ignoreUnknown);
}

// Checks the form of a reference and queues it. Nothing is looked up, so a true result does not
// mean the target exists. The form is a text, or {"ref": text, "component": text} to name a
// component as well.
bool FieldReader::ReadRef(const Json& json, const FieldType& type, const std::string& path,
                          const std::string& slot, PendingRef::Role role, const std::string& method) {
    PendingRef ref;
    ref.role = role;
    ref.jsonPath = path;
    ref.slotPath = slot;
    // Kept as a pointer, so the FieldType must outlive the pending list.
    ref.type = &type;
    ref.method = method;
    if (json.is_string()) {
        ref.written.target = json.get<std::string>();
    } else if (json.is_object() && json.contains("ref") && json["ref"].is_string()) {
        // Members are checked before use, so `component`, if present, is known to be a string when
        // it is read below.
        for (auto& [k, v] : json.items()) {
            if (k == "ref") continue;
            if (k == "component" && v.is_string()) continue;
            errors_.Add(json_path::Append(path, k),
                        k == "component" ? "expected a string, got " + DescribeJson(v) : "unknown field");
            return false;
        }
        ref.written.target = json["ref"].get<std::string>();
        if (json.contains("component")) ref.written.component = json["component"].get<std::string>();
    } else {
        return Fail(path, "a reference (\"#id\", a path or null)", json);
    }
    if (ref.written.target.empty() || ref.written.target == "#") {
        errors_.Add(path, "empty reference");
        return false;
    }
    // Tested last, so a malformed reference gets the message about its form even where references
    // are not allowed.
    if (!allowObjectRefs) {
        errors_.Add(path, "references to objects are only allowed in templates and scenes");
        return false;
    }
    pending.push_back(std::move(ref));
    return true;
}

bool FieldReader::ReadActionList(const Json& json, ActionListBase& list, const std::string& path,
                                 const std::string& slot) {
    if (!json.is_array()) return Fail(path, "an array of actions", json);
    // Emptied before resizing so that entries start from their defaults; resize alone would keep
    // old targets and arguments in the entries that survive. The size matches the array, so entry
    // i stays at index i even when an earlier one fails.
    list.entries.clear();
    list.entries.resize(json.size());
    bool ok = true;
    // Static because ReadRef stores the address of this type in the pending list, which outlives
    // the call.
    static const FieldType& objectRef = FieldTypeOf<Ref<Object>>();
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& e = json[i];
        std::string ePath = json_path::Append(path, i);
        std::string eSlot = json_path::Append(slot, i);
        if (!e.is_object()) {
            ok = Fail(ePath, "an action {\"target\", \"method\", \"arg\"}", e);
            continue;
        }
        ActionEntry& entry = list.entries[i];
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg") {
                errors_.Add(json_path::Append(ePath, k), "unknown field");
                ok = false;
            }
        auto method = e.find("method");
        if (method == e.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
            if (method == e.end())
                errors_.Add(ePath, "missing \"method\"");
            else
                Fail(ePath + "/method", "an operation name", *method);
            ok = false;
            continue;
        }
        entry.method = method->get<std::string>();
        std::string component;
        if (auto c = e.find("component"); c != e.end()) {
            if (!c->is_string()) {
                ok = Fail(ePath + "/component", "a component type name", *c);
                continue;
            }
            component = c->get<std::string>();
        }
        auto target = e.find("target");
        if (target == e.end() || target->is_null()) {
            errors_.Add(ePath, "missing \"target\"");
            ok = false;
            continue;
        }
        size_t before = pending.size();
        if (!ReadRef(*target, objectRef, ePath + "/target", eSlot + "/target", PendingRef::Role::ActionTarget,
                     entry.method)) {
            ok = false;
            continue;
        }
        // A `component` beside the target replaces one given inside the target's {"ref"} object.
        // It is applied to the reference ReadRef has just queued, so this must run before the
        // argument can queue another.
        if (pending.size() > before && !component.empty()) pending.back().written.component = component;
        auto arg = e.find("arg");
        if (arg == e.end() || arg->is_null()) continue;
        ActionArg& a = entry.arg;
        std::string argPath = ePath + "/arg";
        // The integer test must come before the general number test, which is also true for
        // integers. So 2 becomes an Int argument and 2.0 a Float.
        if (arg->is_boolean()) {
            a.kind = ActionArgKind::Bool;
            a.boolValue = arg->get<bool>();
        } else if (arg->is_number_integer()) {
            long long v = arg->get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                errors_.Add(argPath, "number " + arg->dump() + " is out of range");
                ok = false;
                continue;
            }
            a.kind = ActionArgKind::Int;
            a.intValue = static_cast<int>(v);
        } else if (arg->is_number()) {
            a.kind = ActionArgKind::Float;
            a.floatValue = arg->get<float>();
        } else if (arg->is_string()) {
            a.kind = ActionArgKind::String;
            a.stringValue = arg->get<std::string>();
        } else if (arg->is_object() && arg->contains("ref")) {
            a.kind = ActionArgKind::Object;
            // Only the {"ref"} form gets here: a bare text, which works for a target, has already
            // been taken as a String argument.
            if (!ReadRef(*arg, objectRef, argPath, eSlot + "/arg", PendingRef::Role::ActionArg, entry.method))
                ok = false;
        } else if (arg->is_object() && arg->size() == 1 && arg->contains("asset") &&
                   (*arg)["asset"].is_string()) {
            a.kind = ActionArgKind::Asset;
            std::string problem;
            a.assetValue = detail::LoadObjectAsset((*arg)["asset"].get<std::string>(), problem);
            if (!a.assetValue) {
                errors_.Add(argPath + "/asset", problem);
                ok = false;
            }
        } else {
            ok = Fail(argPath, "a boolean, number, string, {\"ref\": ...} or {\"asset\": path}", *arg);
        }
    }
    return ok;
}

// Reads one value into `data`, which must point at storage of the kind `t` describes, because the
// casts below are unchecked. When a simple value is refused the field keeps what it had, but a
// list or record may be left partly filled, so a false result means the owner should not be relied
// on.
bool FieldReader::ReadValue(const Json& j, void* data, const FieldType& t, const std::string& path,
                            const std::string& slot) {
    switch (t.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return Fail(path, "true or false", j);
            *static_cast<bool*>(data) = j.get<bool>();
            return true;
        case FieldKind::Int: {
            long long v;
            // The JSON library stores large positive numbers as unsigned, and converting one to
            // long long would wrap: 2^63 would come out negative. Such numbers are refused before
            // the conversion.
            if (j.is_number_unsigned() &&
                j.get<unsigned long long>() >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                errors_.Add(path, "number " + j.dump() + " is out of range for " + t.typeName());
                return false;
            }
            if (j.is_number_integer()) {
                v = j.get<long long>();
            } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
                       std::fabs(j.get<double>()) < 9.0e18) {
                // A whole float such as 3.0 is taken as 3, while 3.5 is refused. The limit 9.0e18
                // lies just under 2^63, about 9.22e18, so the cast stays within long long.
                v = static_cast<long long>(j.get<double>());
            } else {
                return Fail(path, "a whole number", j);
            }
            if (!t.setInt(data, v)) {
                errors_.Add(path, "number " + j.dump() + " is out of range for " + t.typeName());
                return false;
            }
            return true;
        }
        case FieldKind::Float: {
            double v;
            if (!NumberOf(j, v)) return Fail(path, "a number", j);
            t.setFloat(data, v);
            return true;
        }
        case FieldKind::String:
            if (!j.is_string()) return Fail(path, "a string", j);
            *static_cast<std::string*>(data) = j.get<std::string>();
            return true;
        case FieldKind::Enum: {
            const EnumNames* names = t.enumNames ? t.enumNames() : nullptr;
            long long v;
            if (j.is_number_integer()) {
                v = j.get<long long>();
                if (names && !EnumValueKnown(*names, t.enumFlags, v))
                    return Fail(path, (t.enumFlags ? "a combination of " : "one of ") + names->Joined(), j);
            } else if (j.is_string() && names) {
                if (!names->ValueOf(j.get_ref<const std::string&>(), v))
                    return Fail(path, "one of " + names->Joined(), j);
            } else {
                return Fail(path, names ? "one of " + names->Joined() : std::string("a number"), j);
            }
            t.setInt(data, v);
            return true;
        }
        case FieldKind::Vector2: {
            float v[2];
            if (!Floats(j, v, 2, 2)) return Fail(path, "an array of 2 numbers", j);
            *static_cast<Vector2*>(data) = Vector2(v[0], v[1]);
            return true;
        }
        case FieldKind::Vector3: {
            float v[3];
            if (!Floats(j, v, 3, 3)) return Fail(path, "an array of 3 numbers", j);
            *static_cast<Vector3*>(data) = Vector3(v[0], v[1], v[2]);
            return true;
        }
        case FieldKind::Vector4: {
            float v[4];
            if (!Floats(j, v, 4, 4)) return Fail(path, "an array of 4 numbers", j);
            *static_cast<Vector4*>(data) = Vector4(v[0], v[1], v[2], v[3]);
            return true;
        }
        case FieldKind::Quaternion: {
            // The file holds three Euler angles in degrees, not the four quaternion components, so
            // an array of four numbers is refused.
            float v[3];
            if (!Floats(j, v, 3, 3)) return Fail(path, "Euler angles [x, y, z] in degrees", j);
            *static_cast<Quaternion*>(data) = Quaternion::Euler(v[0], v[1], v[2]);
            return true;
        }
        case FieldKind::Color:
            if (!ParseColor(j, *static_cast<Color*>(data)))
                return Fail(path, "a colour [r, g, b, a] or \"#RRGGBB\"", j);
            return true;
        case FieldKind::Curve: {
            std::string problem;
            if (!ParseCurve(j, *static_cast<AnimationCurve*>(data), problem)) {
                AddProblem(errors_, path, problem);
                return false;
            }
            return true;
        }
        case FieldKind::Gradient: {
            std::string problem;
            if (!ParseGradient(j, *static_cast<Gradient*>(data), problem)) {
                AddProblem(errors_, path, problem);
                return false;
            }
            return true;
        }
        case FieldKind::MinMaxCurve: {
            auto& out = *static_cast<MinMaxCurve*>(data);
            double d;
            float pair[2];
            // The short forms are tried first: 2 is a constant and [1, 3] a range. Only an object
            // goes on to the full form.
            if (NumberOf(j, d)) {
                out = MinMaxCurve(static_cast<float>(d));
                return true;
            }
            if (Floats(j, pair, 2, 2)) {
                out = MinMaxCurve(pair[0], pair[1]);
                return true;
            }
            if (!j.is_object()) return Fail(path, "a number, [min, max] or an object with a \"mode\"", j);
            MinMaxCurve m;
            std::string mode = j.value("mode", "");
            // Without a mode the members decide, in this order: {"min": 1, "max": 2} means
            // TwoConstants, and an object with `curveMin` means TwoCurves even if it also has
            // `curve`.
            if (mode.empty())
                mode = j.contains("curveMin") ? "TwoCurves"
                       : j.contains("curve")  ? "Curve"
                       : j.contains("min")    ? "TwoConstants"
                                              : "Constant";
            // An unknown mode is by now a non-empty text from the file, so the `mode` key looked
            // up for the message exists.
            if (mode == "Constant")
                m.mode = MinMaxCurveMode::Constant;
            else if (mode == "Curve")
                m.mode = MinMaxCurveMode::Curve;
            else if (mode == "TwoCurves")
                m.mode = MinMaxCurveMode::TwoCurves;
            else if (mode == "TwoConstants")
                m.mode = MinMaxCurveMode::TwoConstants;
            else
                return Fail(path + "/mode", "Constant, Curve, TwoCurves or TwoConstants", j["mode"]);
            bool ok = true;
            // Members are read whether or not the mode uses them, so a well-formed `min` beside
            // mode Curve is stored without an error. `m` reaches the field only if no member
            // failed.
            for (auto& [k, v] : j.items()) {
                std::string p = json_path::Append(path, k);
                std::string problem;
                if (k == "mode") continue;
                if (k == "constant" || k == "min" || k == "max" || k == "multiplier") {
                    if (!NumberOf(v, d)) {
                        ok = Fail(p, "a number", v);
                        continue;
                    }
                    float f = static_cast<float>(d);
                    (k == "constant" ? m.constant
                     : k == "min"    ? m.constantMin
                     : k == "max"    ? m.constantMax
                                     : m.curveMultiplier) = f;
                } else if (k == "curve" || k == "curveMin" || k == "curveMax") {
                    if (!ParseCurve(v,
                                    k == "curve"      ? m.curve
                                    : k == "curveMin" ? m.curveMin
                                                      : m.curveMax,
                                    problem)) {
                        AddProblem(errors_, p, problem);
                        ok = false;
                    }
                } else {
                    errors_.Add(p, "unknown field");
                    ok = false;
                }
            }
            if (ok) out = std::move(m);
            return ok;
        }
        case FieldKind::MinMaxGradient: {
            auto& out = *static_cast<MinMaxGradient*>(data);
            Color c;
            if (ParseColor(j, c)) {
                out = MinMaxGradient(c);
                return true;
            }
            if (!j.is_object()) return Fail(path, "a colour or an object with a \"mode\"", j);
            MinMaxGradient m;
            // Unlike for the curve, the mode is required here and not worked out from the members.
            // It can therefore be missing at the error below, which then reports null instead of
            // looking the key up.
            std::string mode = j.value("mode", "");
            if (mode == "Color")
                m.mode = MinMaxGradientMode::Color;
            else if (mode == "Gradient")
                m.mode = MinMaxGradientMode::Gradient;
            else if (mode == "TwoColors")
                m.mode = MinMaxGradientMode::TwoColors;
            else if (mode == "TwoGradients")
                m.mode = MinMaxGradientMode::TwoGradients;
            else if (mode == "RandomColor")
                m.mode = MinMaxGradientMode::RandomColor;
            else
                return Fail(path + "/mode", "Color, Gradient, TwoColors, TwoGradients or RandomColor",
                            j.contains("mode") ? j["mode"] : Json());
            bool ok = true;
            for (auto& [k, v] : j.items()) {
                std::string p = json_path::Append(path, k);
                std::string problem;
                if (k == "mode") continue;
                if (k == "color" || k == "min" || k == "max") {
                    if (!ParseColor(v, k == "color" ? m.color : k == "min" ? m.colorMin : m.colorMax))
                        ok = Fail(p, "a colour [r, g, b, a] or \"#RRGGBB\"", v);
                } else if (k == "gradient" || k == "gradientMin" || k == "gradientMax") {
                    if (!ParseGradient(v,
                                       k == "gradient"      ? m.gradient
                                       : k == "gradientMin" ? m.gradientMin
                                                            : m.gradientMax,
                                       problem)) {
                        AddProblem(errors_, p, problem);
                        ok = false;
                    }
                } else {
                    errors_.Add(p, "unknown field");
                    ok = false;
                }
            }
            if (ok) out = std::move(m);
            return ok;
        }
        case FieldKind::List: {
            if (!j.is_array()) return Fail(path, "an array", j);
            const FieldType& et = t.element();
            // Fresh elements: a list in a file replaces the whole list.
            t.resize(data, 0);
            t.resize(data, j.size());
            bool ok = true;
            // `&=` evaluates both sides, so later elements are still read and checked after one
            // has failed. A failed element keeps its place in the list.
            for (size_t i = 0; i < j.size(); ++i)
                ok &= ReadValue(j[i], t.at(data, i), et, json_path::Append(path, i),
                                json_path::Append(slot, i));
            return ok;
        }
        case FieldKind::Record: {
            if (!j.is_object()) return Fail(path, "an object", j);
            // ReadFieldsAt returns nothing, so success is judged by whether the error count grew.
            // No names are reserved in a nested record, and its keys are not added to `written`.
            size_t before = errors_.count();
            ReadFieldsAt(
                *this, j, [&](FieldVisitor& v) { t.visit(data, v); }, path, slot, {}, nullptr, ignoreUnknown);
            return errors_.count() == before;
        }
        case FieldKind::Ref:
            if (j.is_null()) {
                t.setRef(data, nullptr);
                return true;
            }
            // Cleared before the reference is queued, so an old target cannot show through one
            // that is refused or still waiting.
            t.setRef(data, nullptr);
            return ReadRef(j, t, path, slot, PendingRef::Role::Field, "");
        case FieldKind::Asset: {
            if (j.is_null()) {
                t.setAsset(data, nullptr);
                return true;
            }
            if (!j.is_string() || j.get_ref<const std::string&>().empty())
                return Fail(path, "an asset path or null", j);
            std::string problem;
            std::shared_ptr<void> asset = detail::LoadFieldAsset(t, j.get<std::string>(), problem);
            if (!asset) {
                errors_.Add(path, problem);
                return false;
            }
            // Set only after a successful load, so a failure leaves the previous asset in the
            // field.
            t.setAsset(data, asset);
            return true;
        }
        case FieldKind::ActionList:
            return ReadActionList(j, *t.actionList(data), path, slot);
    }
    // Reached only if `t.kind` holds a value no case names; each case above returns.
    return false;
}

// Writing ------------------------------------------------------------------------------------------

namespace {
Json Floats(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float f : values)
        out.push_back(FloatToJson(f, true));
    return out;
}

// Uses the object form and writes all four numbers of a key, so ParseCurve has no tangents to fill
// in. A wrap mode is written only if it is not Clamp.
Json CurveToJson(const AnimationCurve& c) {
    Json keys = Json::array();
    for (auto& k : c.keys)
        keys.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
    Json out = Json::object();
    out["keys"] = std::move(keys);
    if (c.preWrapMode != WrapMode::Clamp) out["preWrap"] = WrapName(c.preWrapMode);
    if (c.postWrapMode != WrapMode::Clamp) out["postWrap"] = WrapName(c.postWrapMode);
    return out;
}

// The mode and both lists are written even when the lists are empty, with time first as
// ParseGradient expects. The colour's own alpha is left out because alpha has its own keys.
Json GradientToJson(const Gradient& g) {
    Json out = Json::object();
    out["mode"] = g.mode == GradientMode::Fixed ? "Fixed" : "Blend";
    Json colors = Json::array(), alphas = Json::array();
    for (auto& k : g.colorKeys)
        colors.push_back(Floats({k.time, k.color.r, k.color.g, k.color.b}));
    for (auto& k : g.alphaKeys)
        alphas.push_back(Floats({k.time, k.alpha}));
    out["colors"] = std::move(colors);
    out["alphas"] = std::move(alphas);
    return out;
}

// Writes four numbers even for an opaque colour; the hex form is only for reading.
Json ColorToJson(const Color& c) {
    return Floats({c.r, c.g, c.b, c.a});
}
}  // namespace

Json FieldWriter::WriteFields(const VisitFn& visit) {
    Json out = Json::object();
    for (auto& f : CollectFields(visit))
        out[f.name] = WriteValue(f.data, *f.type);
    return out;
}

Json FieldWriter::WriteValue(const void* data, const FieldType& t) {
    void* mut = const_cast<void*>(data);  // the visit functions take non-const owners; nothing is written
    switch (t.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(data);
        case FieldKind::Int:
            return t.getInt(data);
        case FieldKind::Float:
            return FloatToJson(t.getFloat(data), t.singlePrecision);
        case FieldKind::String:
            return *static_cast<const std::string*>(data);
        case FieldKind::Enum: {
            long long v = t.getInt(data);
            const EnumNames* names = t.enumNames ? t.enumNames() : nullptr;
            // A value without a name is written as its number. Flags 1 and 4 together are 5, which
            // is saved as 5 unless the enum names it, and EnumValueKnown accepts it on reading.
            if (names)
                if (const std::string* n = names->NameOf(v)) return *n;
            return v;
        }
        case FieldKind::Vector2: {
            auto v = *static_cast<const Vector2*>(data);
            return Floats({v.x, v.y});
        }
        case FieldKind::Vector3: {
            auto v = *static_cast<const Vector3*>(data);
            return Floats({v.x, v.y, v.z});
        }
        case FieldKind::Vector4: {
            auto v = *static_cast<const Vector4*>(data);
            return Floats({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Quaternion: {
            // Rounded to 1e-4 degrees: the quaternion round trip adds float noise (30 reads back as
            // 30.000002) that would only clutter saved files.
            Vector3 e = static_cast<const Quaternion*>(data)->eulerAngles();
            // Rounding can reach a full turn: 359.99997 becomes 360, which is written as 0.
            auto round = [](float a) {
                float r = std::round(a * 1e4f) / 1e4f;
                return r >= 360.0f ? r - 360.0f : r;
            };
            return Floats({round(e.x), round(e.y), round(e.z)});
        }
        case FieldKind::Color:
            return ColorToJson(*static_cast<const Color*>(data));
        case FieldKind::Curve:
            return CurveToJson(*static_cast<const AnimationCurve*>(data));
        case FieldKind::Gradient:
            return GradientToJson(*static_cast<const Gradient*>(data));
        case FieldKind::MinMaxCurve: {
            auto& m = *static_cast<const MinMaxCurve*>(data);
            if (m.mode == MinMaxCurveMode::Constant) return FloatToJson(m.constant, true);
            Json out = Json::object();
            // Only the members the mode uses are written; values left over in the others do not
            // reach the file.
            switch (m.mode) {
                case MinMaxCurveMode::TwoConstants:
                    out["mode"] = "TwoConstants";
                    out["min"] = FloatToJson(m.constantMin, true);
                    out["max"] = FloatToJson(m.constantMax, true);
                    break;
                case MinMaxCurveMode::Curve:
                    out["mode"] = "Curve";
                    out["curve"] = CurveToJson(m.curve);
                    out["multiplier"] = FloatToJson(m.curveMultiplier, true);
                    break;
                default:
                    out["mode"] = "TwoCurves";
                    out["curveMin"] = CurveToJson(m.curveMin);
                    out["curveMax"] = CurveToJson(m.curveMax);
                    out["multiplier"] = FloatToJson(m.curveMultiplier, true);
                    break;
            }
            return out;
        }
        case FieldKind::MinMaxGradient: {
            auto& m = *static_cast<const MinMaxGradient*>(data);
            // A single colour is written as a bare array, which ReadValue tries before the object
            // form. The objects below carry a `mode` in each case, as reading requires it.
            if (m.mode == MinMaxGradientMode::Color) return ColorToJson(m.color);
            Json out = Json::object();
            switch (m.mode) {
                // Both modes use the same gradient, so the mode name is all that tells them apart
                // in the file.
                case MinMaxGradientMode::Gradient:
                case MinMaxGradientMode::RandomColor:
                    out["mode"] = m.mode == MinMaxGradientMode::Gradient ? "Gradient" : "RandomColor";
                    out["gradient"] = GradientToJson(m.gradient);
                    break;
                case MinMaxGradientMode::TwoColors:
                    out["mode"] = "TwoColors";
                    out["min"] = ColorToJson(m.colorMin);
                    out["max"] = ColorToJson(m.colorMax);
                    break;
                default:
                    out["mode"] = "TwoGradients";
                    out["gradientMin"] = GradientToJson(m.gradientMin);
                    out["gradientMax"] = GradientToJson(m.gradientMax);
                    break;
            }
            return out;
        }
        case FieldKind::List: {
            Json out = Json::array();
            const FieldType& et = t.element();
            size_t n = t.size(data);
            for (size_t i = 0; i < n; ++i)
                out.push_back(WriteValue(t.at(mut, i), et));
            return out;
        }
        case FieldKind::Record:
            return WriteFields([&](FieldVisitor& v) { t.visit(mut, v); });
        case FieldKind::Ref: {
            Object* target = t.getRef(data);
            // Turning a target into JSON is left to the writeRef callback. Without one, references
            // are written as null.
            if (!target || !writeRef) return nullptr;
            return writeRef(target, &t);
        }
        case FieldKind::Asset: {
            const void* asset = t.getAsset(data);
            if (!asset) return nullptr;
            std::string p = detail::AssetPathOf(asset);
            // An asset without a path, such as one made at run time, cannot be named in a file, so
            // it is written as null.
            if (p.empty()) return nullptr;
            return p;
        }
        case FieldKind::ActionList: {
            Json out = Json::array();
            static const FieldType& objectRef = FieldTypeOf<Ref<Object>>();
            for (auto& e : t.actionList(mut)->entries) {
                Json entry = Json::object();
                Object* target = e.target.get();
                // A target that is a component is written as its game object plus the component's
                // type name, matching the separate `target` and `component` members ReadActionList
                // takes. Otherwise the holder is the target itself.
                auto* comp = dynamic_cast<Component*>(target);
                Object* holder = comp ? static_cast<Object*>(comp->gameObject()) : target;
                entry["target"] = holder && writeRef ? writeRef(holder, &objectRef) : Json();
                if (comp) entry["component"] = comp->TypeName();
                entry["method"] = e.method;
                // None writes no `arg` member, which ReadActionList takes as the default argument.
                switch (e.arg.kind) {
                    case ActionArgKind::None:
                        break;
                    case ActionArgKind::Bool:
                        entry["arg"] = e.arg.boolValue;
                        break;
                    case ActionArgKind::Int:
                        entry["arg"] = e.arg.intValue;
                        break;
                    case ActionArgKind::Float:
                        // A float Json, so 2.0 is written "2.0" and reads back as a float.
                        entry["arg"] = FloatToJson(e.arg.floatValue, true);
                        break;
                    case ActionArgKind::String:
                        entry["arg"] = e.arg.stringValue;
                        break;
                    case ActionArgKind::Object: {
                        Object* o = e.arg.objectValue.get();
                        Json r = o && writeRef ? writeRef(o, &objectRef) : Json();
                        // A bare text would be read back as a String argument, so a reference is
                        // wrapped as {"ref": text}. A result that is not a string is left as it
                        // is.
                        if (r.is_string()) r = Json{{"ref", r}};
                        entry["arg"] = r;
                        break;
                    }
                    case ActionArgKind::Asset: {
                        std::string p = e.arg.assetValue ? detail::AssetPathOf(e.arg.assetValue.get()) : "";
                        // Wrapped as {"asset": path} because a plain path would come back as a
                        // String. With no path the argument becomes null, which is read as no
                        // argument.
                        entry["arg"] = p.empty() ? Json() : Json{{"asset", p}};
                        break;
                    }
                }
                out.push_back(std::move(entry));
            }
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine
