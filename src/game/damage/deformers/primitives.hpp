#pragma once

#include "engine/math/vector.hpp"

#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

// Small geometry records for building a node net out of loose points. `Triangle` is a common name, hence the namespace.
namespace game::Facetra {

using engine::Vec3;

class Triangle;

/// Point ordering and triangle flattening.
struct Function {
    /// 1, -1 or 0, comparing x, then y, then z.
    static int CompareVector3(Vec3 p0, Vec3 p1);
    /// The corners of every triangle, three by three.
    static std::vector<Vec3> ConvertTrianglesToList(const std::vector<Triangle>& triangles);
};

/// A shape known by its corners, which are kept sorted so that the same corners in any order make the same shape.
class Triangular {
public:
    std::vector<Vec3> p;

    bool Equals(const Triangular& other) const;
    /// On coordinates cut to whole numbers, so that shapes that are equal hash alike.
    int GetHashCode() const;
    bool ShareVertex(const Triangular& other) const;

    bool operator==(const Triangular& other) const { return Equals(other); }

protected:
    explicit Triangular(std::vector<Vec3> corners);
};

class Triangle final : public Triangular {
public:
    Triangle(Vec3 p0, Vec3 p1, Vec3 p2) : Triangular({p0, p1, p2}) {}
};

class Tetrahedron final : public Triangular {
public:
    Tetrahedron(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) : Triangular({p0, p1, p2, p3}) {}
};

struct Spherical {
    Vec3 center;
    float radius = 0;
};

struct Circle : Spherical {
    Circle(Vec3 centre, float r) : Spherical{centre, r} {}
};

/// A radius of -1 stands for no sphere at all, which holds nothing.
struct Sphere : Spherical {
    Sphere(Vec3 centre, float r) : Spherical{centre, r} {}
};

struct ShapeHash {
    std::size_t operator()(const Triangular& shape) const { return static_cast<std::size_t>(shape.GetHashCode()); }
};

/// How often each key has been seen.
template <class T>
class Counter {
public:
    std::unordered_map<T, int, ShapeHash> dict;

    void Add(const T& key) { ++dict.try_emplace(key, 0).first->second; }
    auto begin() const { return dict.begin(); }
    auto end() const { return dict.end(); }
};

} // namespace game::Facetra
