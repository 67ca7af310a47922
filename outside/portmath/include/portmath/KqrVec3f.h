#pragma once
// Three-component float vector of the portability math library: positions,
// directions and normals throughout the player and the render back-ends.

class KqrVec3f {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    KqrVec3f() = default;
    KqrVec3f(float px, float py, float pz) : x(px), y(py), z(pz) {}
    explicit KqrVec3f(const float v[3]) : x(v[0]), y(v[1]), z(v[2]) {}

    KqrVec3f& setValue(float px, float py, float pz) {
        x = px;
        y = py;
        z = pz;
        return *this;
    }
    KqrVec3f& setValue(const float v[3]) {
        x = v[0];
        y = v[1];
        z = v[2];
        return *this;
    }
    const float* getValue() const { return &x; }
    void getValue(float& px, float& py, float& pz) const {
        px = x;
        py = y;
        pz = z;
    }

    // Index 0 to 2; anything else is taken as 2.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    bool operator==(const KqrVec3f& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KqrVec3f& o) const { return !(*this == o); }

    KqrVec3f operator+(const KqrVec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KqrVec3f operator-(const KqrVec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    KqrVec3f operator-() const { return {-x, -y, -z}; }
    KqrVec3f operator*(float s) const { return {x * s, y * s, z * s}; }
    friend KqrVec3f operator*(float s, const KqrVec3f& v) { return v * s; }
    KqrVec3f& operator+=(const KqrVec3f& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    KqrVec3f& operator-=(const KqrVec3f& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    KqrVec3f& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    void negate() {
        x = -x;
        y = -y;
        z = -z;
    }
    float dot(const KqrVec3f& o) const { return x * o.x + y * o.y + z * o.z; }
    // Right-handed: this × o.
    KqrVec3f cross(const KqrVec3f& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const;
    // Scales to unit length and answers the former length; a zero vector stays zero.
    float normalize();
    // Near equality: the squared distance is at most tolerance.
    bool equals(const KqrVec3f& o, float tolerance) const;
};
