#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Mesh;
}

namespace content {

// Every car uses the same wheel meshes, made once at one size and scaled to fit. They turn about x and are centred on
// the origin, with their outer side towards +x.

inline constexpr float stockWheelRadius = 0.34f; ///< Metres.
inline constexpr float stockWheelWidth = 0.24f;  ///< Metres.

struct RimStyle {
    int spokes = 5;
    float rootWidth = 0.04f; ///< Metres, of a spoke at the hub.
    float tipWidth = 0.03f;  ///< Metres, of a spoke at the rim.
    float forkAt = 0;        ///< Where along its length a spoke parts in two, 0..1.
    float forkAngle = 0;     ///< Degrees between the two tips; 0 for a plain spoke.
    float twist = 0;         ///< Degrees that a spoke sweeps round on its way out.
    float dish = 0.03f;      ///< Metres that the hub lies deeper than the tips.
    float lip = 0;           ///< Metres that the tips lie deeper than the edge.
    float hubRadius = 0.07f; ///< Metres; a large one makes a disc wheel.
    bool twoTone = false;    ///< Only the faces of the spokes are bright.
};

struct TyreStyle {
    std::string_view name;
    float rimScale = 1;     ///< Scales the rim, disc and caliper in y and z to suit the sidewall.
    float shoulder = 0.03f; ///< Metres; the radius where the tread meets the sidewall.
    int grooves = 4;        ///< Running round the tread.
    int blocks = 64;        ///< Tread blocks round the tyre; 0 for a slick.
    float lugHeight = 0;    ///< Metres; above 0 the blocks are solid lugs.
    bool whiteWall = false;
};

std::span<const RimStyle> rimStyles();
std::span<const TyreStyle> tyreStyles();

// These are made once and shared. A style that does not exist throws.
std::shared_ptr<engine::Mesh> tyreMesh(int style);
std::shared_ptr<engine::Mesh> rimMesh(int style);
/// In the rim's space: it covers the hub of that rim.
std::shared_ptr<engine::Mesh> hubCapMesh(int rimStyle);
std::shared_ptr<engine::Mesh> brakeDiscMesh();
/// Sits behind the axle.
std::shared_ptr<engine::Mesh> caliperMesh();
/// A whole wheel in one small mesh, coloured by its vertices.
std::shared_ptr<engine::Mesh> trafficWheelMesh();
/// A whole wheel in a few dozen triangles, coloured by its vertices: for one seen from afar, and for the shadow of
/// any wheel where the quality asks for coarse casters.
std::shared_ptr<engine::Mesh> distantWheelMesh();

} // namespace content
