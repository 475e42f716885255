/*
 * Builds a net of tetrahedra from loose points, adding the points one at a time, and flattens it
 * into a corner list. GetDelaunayTetrahedra starts from one enclosing tetrahedron and uses
 * GetCircumsphere to find the shapes that a new point displaces. The sphere's centre solves three
 * linear equations in double precision: Gauss runs Lu first, because Solve reads the factors and
 * the row order that Lu leaves behind.
 */
#include "game/damage/deformers/deform.hpp"

#include "engine/math/geometry.hpp"

#include <cmath>

namespace game {

using namespace engine;
using Facetra::Sphere;
using Facetra::Tetrahedron;
using Facetra::Triangle;

namespace {

/// So far out that the enclosing tetrahedron's corners make no difference to the others; metres.
constexpr float hugeMargin = 0.1f;

} // namespace

// The tetrahedron is regular: its corners lie 3r from the centre and its faces r from it, so the
// sphere of radius r around the bounds just fits inside. With r = 1 the apex is 3 above the centre
// and the base 1 below.
Tetrahedron Deform::GetHugeTetrahedron(const std::vector<Vec3>& vertices) {
    const Bounds bounds = Bounds::around(vertices);
    const Vec3 c = bounds.center();
    const float r = distance(c, bounds.min) + hugeMargin;
    const float root2 = std::sqrt(2.f), root6 = std::sqrt(6.f);
    return {c + Vec3(0, 3 * r, 0), c + Vec3(-2 * root2 * r, -r, 0), c + Vec3(root2 * r, -r, root6 * r),
            c + Vec3(root2 * r, -r, -root6 * r)};
}

// A centre x equally far from p[0] and p[k] satisfies (p[k] - p[0]) . x = (|p[k]|^2 - |p[0]|^2) /
// 2, one row for each k. For corners (0,0,0) and (2,0,0) the row reads 2x = 2, so x = 1.
Sphere Deform::GetCircumsphere(const Tetrahedron& tetra) {
    const auto& p = tetra.p;
    Matrix a{};
    std::array<double, 3> b{}, x{};
    const auto squared = [](Vec3 v) { return double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z; };
    for (int k = 1; k <= 3; ++k) {
        for (int axis = 0; axis < 3; ++axis)
            a[k - 1][axis] = double(p[k][axis]) - p[0][axis];
        b[k - 1] = (squared(p[k]) - squared(p[0])) / 2;
    }
    // Corners in one plane have no single solution, and x is then left unsolved.
    if (Gauss(a, b, x) == 0)
        return {Vec3(0), -1};
    const Vec3 center(static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2]));
    const double dx = x[0] - p[0].x, dy = x[1] - p[0].y, dz = x[2] - p[0].z;
    return {center, static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz))};
}

double Deform::Gauss(Matrix& a, std::array<double, 3> b, std::array<double, 3>& x) {
    std::array<int, 3> ip{};
    const double determinant = Lu(a, ip);
    if (determinant != 0)
        Solve(a, b, ip, x);
    return determinant;
}

// Factors the matrix in place and returns its determinant, or 0 as soon as it proves singular.
// Rows stay where they are: ip lists them in pivot order. Multipliers end up below the diagonal,
// and the upper factor on and above it.
double Deform::Lu(Matrix& a, std::array<int, 3>& ip) {
    constexpr int n = 3;
    std::array<double, n> scale{};
    for (int k = 0; k < n; ++k) {
        ip[k] = k;
        double largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::abs(a[k][j]));
        if (largest == 0)
            return 0;
        scale[k] = 1 / largest;
    }
    double determinant = 1;
    for (int k = 0; k < n; ++k) {
        int chosen = k;
        double best = -1;
        // Candidates are weighed against the largest entry of their own row. An entry of 1 in a
        // row that reaches 100 scores 0.01 and loses to 0.5 in a row that reaches 0.5, which
        // scores 1.
        for (int i = k; i < n; ++i)
            if (const double t = std::abs(a[ip[i]][k]) * scale[ip[i]]; t > best) {
                best = t;
                chosen = i;
            }
        if (chosen != k) {
            std::swap(ip[chosen], ip[k]);
            determinant = -determinant;
        }
        const int pivotRow = ip[k];
        const double pivot = a[pivotRow][k];
        determinant *= pivot;
        if (pivot == 0)
            return 0;
        for (int i = k + 1; i < n; ++i) {
            const int row = ip[i];
            const double factor = a[row][k] /= pivot;
            for (int j = k + 1; j < n; ++j)
                a[row][j] -= factor * a[pivotRow][j];
        }
    }
    return determinant;
}

void Deform::Solve(const Matrix& a, const std::array<double, 3>& b, const std::array<int, 3>& ip,
                   std::array<double, 3>& x) {
    constexpr int n = 3;
    // Forward pass through the multipliers, whose diagonal of ones is not stored, hence no
    // division here.
    for (int i = 0; i < n; ++i) {
        double t = b[ip[i]];
        for (int j = 0; j < i; ++j)
            t -= a[ip[i]][j] * x[j];
        x[i] = t;
    }
    // Backward pass in place: entries after i are already final, while x[i] still holds the
    // forward result.
    for (int i = n - 1; i >= 0; --i) {
        double t = x[i];
        for (int j = i + 1; j < n; ++j)
            t -= a[ip[i]][j] * x[j];
        x[i] = t / a[ip[i]][i];
    }
}

std::vector<Tetrahedron> Deform::GetDelaunayTetrahedra(const std::vector<Vec3>& vertices) {
    const Tetrahedron huge = GetHugeTetrahedron(vertices);
    std::vector<Tetrahedron> set{huge};
    for (const Vec3 v : vertices) {
        Facetra::Counter<Tetrahedron> counter;
        std::vector<Tetrahedron> removed;
        // Tetrahedra whose circumsphere holds v must go. They are only noted here, since erasing
        // from the set would upset the loop over it.
        for (const Tetrahedron& t : set) {
            const Sphere sphere = GetCircumsphere(t);
            if (sphere.radius <= distance(sphere.center, v))
                continue;
            const auto& p = t.p;
            counter.Add({v, p[0], p[1], p[2]});
            counter.Add({v, p[0], p[2], p[3]});
            counter.Add({v, p[0], p[1], p[3]});
            counter.Add({v, p[1], p[2], p[3]});
            removed.push_back(t);
        }
        std::erase_if(set, [&](const Tetrahedron& t) { return std::ranges::find(removed, t) != removed.end(); });
        // A face between two removed tetrahedra was counted twice and lies inside the hole; a face
        // counted once is on its rim and forms a new tetrahedron with v. The first vertex thus
        // replaces the enclosing tetrahedron with four.
        for (const auto& [tetra, count] : counter)
            if (count == 1)
                set.push_back(tetra);
    }
    std::erase_if(set, [&](const Tetrahedron& t) { return t.ShareVertex(huge); });
    return set;
}

// A face shared by two tetrahedra appears twice, and inner faces are kept. Triangle sorts its
// corners, so their order says nothing about which side faces out.
std::vector<Triangle> Deform::GetDelaunayTriangles(const std::vector<Vec3>& vertices) {
    std::vector<Triangle> faces;
    for (const Tetrahedron& t : GetDelaunayTetrahedra(vertices)) {
        const auto& p = t.p;
        faces.emplace_back(p[0], p[1], p[2]);
        faces.emplace_back(p[0], p[2], p[3]);
        faces.emplace_back(p[0], p[1], p[3]);
        faces.emplace_back(p[1], p[2], p[3]);
    }
    return faces;
}

std::vector<Vec3> Deform::Triangulate(const std::vector<Vec3>& vertices) {
    return Facetra::Function::ConvertTrianglesToList(GetDelaunayTriangles(vertices));
}

} // namespace game
