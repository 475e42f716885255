#pragma once

#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// Tyre marks in world space, as one mesh. When it is full, the oldest fade and make way.
class SkidStrips final : public Renderer {
public:
    static constexpr int noMark = -1;

    /// The marks that it keeps; at least one.
    explicit SkidStrips(int capacity = 2048);

    /// Carries a strip on from the mark `previous`, or begins one. Returns what to pass as `previous` next time, which
    /// is the same mark until the tyre has come far enough, so it may be called at every physics step. `opacity` is
    /// 0..1, `width` in metres.
    int addMark(Vec3 point, Vec3 normal, float opacity, float width, int previous);
    void clear();

    Bounds bounds() const override { return mesh_.bounds(); }
    Geometry geometry(const View&) override;

private:
    struct Mark {
        Vec3 center;
        std::optional<Vec3> edge; ///< From the centre to the side; the first of a strip has no heading yet.
        float opacity = 0;
    };

    void onCreate() override;
    int slotOf(int mark) const { return mark % capacity_; }
    void writeQuad(int slot, const Mark& from, const Mark& to);
    void fadeOldest();

    int capacity_;
    int nextMark_ = 0;  ///< Marks are numbered for good, so that one that has made way is not taken for a newer one.
    int firstMark_ = 0; ///< Since it was last cleared.
    std::vector<Mark> marks_;
    Mesh mesh_; ///< For each slot, the quad that leads to its mark.
};

} // namespace engine
