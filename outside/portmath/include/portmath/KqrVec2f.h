#pragma once
// Two-component float vector of the portability math library, used by the
// player and the render back-ends for texture coordinates and window points.

class KqrVec2f {
public:
    float x = 0.0f;
    float y = 0.0f;

    KqrVec2f() = default;
    KqrVec2f(float px, float py) : x(px), y(py) {}
    explicit KqrVec2f(const float v[2]) : x(v[0]), y(v[1]) {}

    KqrVec2f& setValue(float px, float py) {
        x = px;
        y = py;
        return *this;
    }
    KqrVec2f& setValue(const float v[2]) {
        x = v[0];
        y = v[1];
        return *this;
    }
    const float* getValue() const { return &x; }
    void getValue(float& px, float& py) const {
        px = x;
        py = y;
    }

    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    bool operator==(const KqrVec2f& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KqrVec2f& o) const { return !(*this == o); }

    KqrVec2f operator+(const KqrVec2f& o) const { return {x + o.x, y + o.y}; }
    KqrVec2f operator-(const KqrVec2f& o) const { return {x - o.x, y - o.y}; }
    KqrVec2f operator-() const { return {-x, -y}; }
    KqrVec2f operator*(float s) const { return {x * s, y * s}; }
    friend KqrVec2f operator*(float s, const KqrVec2f& v) { return v * s; }
    KqrVec2f& operator+=(const KqrVec2f& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    KqrVec2f& operator-=(const KqrVec2f& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    KqrVec2f& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }

    void negate() {
        x = -x;
        y = -y;
    }
    float dot(const KqrVec2f& o) const { return x * o.x + y * o.y; }
    float length() const;
    // Scales to unit length and answers the former length; a zero vector stays zero.
    float normalize();
    bool equals(const KqrVec2f& o, float tolerance) const;
};
