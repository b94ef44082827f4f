#pragma once
// Placeholder for the field-reflection visitor: components declare
//   template <class V> void Fields(V& v) { v("speed", speed); v("target", target); }
// and the template loader, saver, cloner and reference remapper walk that one declaration.
// This minimal visitor accepts every field and does nothing; the assets module replaces it.
namespace engine {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* /*name*/, T& /*field*/) {}
};

}  // namespace engine
