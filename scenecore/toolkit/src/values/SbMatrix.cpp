/*
 * Implements 4x4 matrix algebra for transforms in which points are row vectors: translation sits
 * in the fourth row, and a * b applies a first. setTransform composes a matrix by prepending
 * factors, and getTransform takes one apart through factor, which needs the eigenvectors from
 * jacobi3. inverse has a direct route for affine matrices and otherwise solves by LU, where
 * LUDecomposition must run before LUBackSubstitution. Products are built in a separate result, so
 * an operand may be the matrix being changed.
 */
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>

#include <cmath>
#include <cstring>

namespace {

const SbMat identityMat = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

SbMatrix translation(const SbVec3f& t) {
    SbMatrix m;
    m.setTranslate(t);
    return m;
}

SbMatrix rotation(const SbRotation& r) {
    SbMatrix m;
    m.setRotate(r);
    return m;
}

bool isZero(const SbVec3f& v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

}  // namespace

SbMatrix::SbMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23,
                   float a24, float a31, float a32, float a33, float a34, float a41, float a42,
                   float a43, float a44) {
    const SbMat m = {
        {a11, a12, a13, a14}, {a21, a22, a23, a24}, {a31, a32, a33, a34}, {a41, a42, a43, a44}};
    setValue(m);
}

void SbMatrix::setValue(const SbMat& m) { std::memcpy(matrix, m, sizeof(SbMat)); }

void SbMatrix::getValue(SbMat& m) const { std::memcpy(m, matrix, sizeof(SbMat)); }

SbMatrix& SbMatrix::operator=(const SbMat& m) {
    setValue(m);
    return *this;
}

SbMatrix& SbMatrix::operator=(const SbRotation& q) {
    setRotate(q);
    return *this;
}

void SbMatrix::makeIdentity() { setValue(identityMat); }

SbMatrix SbMatrix::identity() { return SbMatrix(identityMat); }

// The comparison is exact, so a matrix that differs only by rounding goes through the full
// arithmetic in the methods that use this as a shortcut.
bool SbMatrix::isIdentity() const {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (matrix[i][j] != identityMat[i][j]) return false;
    return true;
}

void SbMatrix::setRotate(const SbRotation& q) { q.getValue(*this); }

void SbMatrix::setScale(float s) { setScale(SbVec3f(s, s, s)); }

void SbMatrix::setScale(const SbVec3f& s) {
    makeIdentity();
    matrix[0][0] = s[0];
    matrix[1][1] = s[1];
    matrix[2][2] = s[2];
}

void SbMatrix::setTranslate(const SbVec3f& t) {
    makeIdentity();
    matrix[3][0] = t[0];
    matrix[3][1] = t[1];
    matrix[3][2] = t[2];
}

void SbMatrix::setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s) {
    setTransform(t, r, s, SbRotation::identity(), SbVec3f(0, 0, 0));
}

void SbMatrix::setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s,
                            const SbRotation& so) {
    setTransform(t, r, s, so, SbVec3f(0, 0, 0));
}

// Each multLeft puts its factor in front of those already there, so the code reads in reverse of
// what a point meets: minus the centre, the inverse scale orientation, the scale, the orientation,
// the rotation, the centre and last the translation. Neutral factors are skipped.
void SbMatrix::setTransform(const SbVec3f& t, const SbRotation& r, const SbVec3f& s,
                            const SbRotation& so, const SbVec3f& c) {
    makeIdentity();
    if (!isZero(t)) multLeft(translation(t));
    if (!isZero(c)) multLeft(translation(c));
    if (r != SbRotation::identity()) multLeft(rotation(r));
    if (s != SbVec3f(1, 1, 1)) {
        bool turned = so != SbRotation::identity();
        // The scale acts along axes turned by so; without a scale the two turns would cancel, so
        // they are built only in this branch.
        if (turned) multLeft(rotation(so));
        SbMatrix scale;
        scale.setScale(s);
        multLeft(scale);
        if (turned) multLeft(rotation(so.inverse()));
    }
    if (!isZero(c)) multLeft(translation(-c));
}

void SbMatrix::getTransform(SbVec3f& t, SbRotation& r, SbVec3f& s, SbRotation& so) const {
    getTransform(t, r, s, so, SbVec3f(0, 0, 0));
}

void SbMatrix::getTransform(SbVec3f& t, SbRotation& r, SbVec3f& s, SbRotation& so,
                            const SbVec3f& c) const {
    SbMatrix m = *this;
    if (!isZero(c)) {
        // Moving points by +c first takes the centre out of the composed factors.
        m.multLeft(translation(c));
        // Together the two products turn (-c) F (c) (t) into F (t), leaving the plain translation
        // in the fourth row.
        m.multRight(translation(-c));
    }
    SbMatrix rm, um, proj;
    if (m.factor(rm, s, um, t, proj)) {
        // factor returns the matrix that comes before the scale, which in setTransform is the
        // inverse of so; for a rotation the transpose is the inverse.
        so = SbRotation(rm.transpose());
        r = SbRotation(um);
    } else {
        // For a singular matrix t has been filled in, both rotations become identity, and s keeps
        // the value it came in with.
        so = SbRotation::identity();
        r = SbRotation::identity();
    }
}

// Splits the upper 3x3 part into r, scale, transposed r and u, in that order. The projective
// column is dropped and proj is always identity. When the result is FALSE, r, s and u have not
// been written.
SbBool SbMatrix::factor(SbMatrix& r, SbVec3f& s, SbMatrix& u, SbVec3f& t, SbMatrix& proj) const {
    t.setValue(matrix[3][0], matrix[3][1], matrix[3][2]);
    proj.makeIdentity();

    SbMatrix a = *this;
    for (int i = 0; i < 3; i++) {
        a.matrix[3][i] = 0.0f;
        a.matrix[i][3] = 0.0f;
    }
    a.matrix[3][3] = 1.0f;

    float det = a.det3();
    float sign = det >= 0.0f ? 1.0f : -1.0f;
    // The limit is absolute: a uniform scale of 1e-5 has determinant 1e-15 and is refused.
    if (det * sign < 1e-12f) return FALSE;

    // B = A·Aᵀ: its eigenvectors are the scale orientation, the roots of its
    // eigenvalues the scale factors.
    SbMatrix b;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) sum += a.matrix[i][k] * a.matrix[j][k];
            b.matrix[i][j] = sum;
        }
    float values[3];
    SbVec3f vectors[3];
    int rotations;
    b.jacobi3(values, vectors, rotations);

    r.makeIdentity();
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r.matrix[i][j] = vectors[i][j];

    SbMatrix invScale;
    invScale.makeIdentity();
    for (int i = 0; i < 3; i++) {
        // A mirroring matrix gets three negative factors, so that u stays a proper rotation.
        // Scaling by (-1, 1, 1) gives s = (-1, -1, -1) and a u of diag(1, -1, -1), a half turn
        // about X.
        s[i] = sign * std::sqrt(values[i]);
        invScale.matrix[i][i] = 1.0f / s[i];
    }
    // Solves for u by undoing the scale in its own axes: u is r, the inverse scale, transposed r
    // and then the matrix itself.
    u = r;
    u.multRight(invScale);
    u.multRight(r.transpose());
    u.multRight(a);
    return TRUE;
}

// Cyclic Jacobi method on the symmetric upper 3x3 part, in double precision.
void SbMatrix::jacobi3(float values[3], SbVec3f vectors[3], int& rotations) const {
    // d holds the running eigenvalues, b their values at the start of the sweep and z the changes
    // made during it; v gathers the rotations.
    double a[3][3], v[3][3], d[3], b[3], z[3];
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            a[i][j] = matrix[i][j];
            v[i][j] = (i == j) ? 1.0 : 0.0;
        }
        b[i] = d[i] = a[i][i];
        z[i] = 0.0;
    }
    rotations = 0;

    auto rotate = [](double m[3][3], int i, int j, int k, int l, double s, double tau) {
        double g = m[i][j], h = m[k][l];
        m[i][j] = g - s * (h + g * tau);
        // Both entries are written as corrections to their old values, with tau the tangent of
        // half the angle, which loses less to rounding.
        m[k][l] = h + s * (g - h * tau);
    };
    auto same = [](double x, double y) { return static_cast<float>(x) == static_cast<float>(y); };

    for (int sweep = 0; sweep < 50; sweep++) {
        double sum = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
        if (sum == 0.0) break;
        // The first three sweeps leave small entries alone and spend their work on the large ones;
        // later sweeps take whatever is left.
        double thresh = (sweep < 3) ? 0.2 * sum / 9.0 : 0.0;
        static const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& pq : pairs) {
            int p = pq[0], q = pq[1];
            double g = 100.0 * std::fabs(a[p][q]);
            // After four sweeps, an entry too small to alter either diagonal value in float
            // precision is simply cleared.
            if (sweep >= 4 && same(std::fabs(d[p]) + g, std::fabs(d[p])) &&
                same(std::fabs(d[q]) + g, std::fabs(d[q]))) {
                a[p][q] = 0.0;
            } else if (std::fabs(a[p][q]) > thresh) {
                double h = d[q] - d[p];
                double t;
                if (same(std::fabs(h) + g, std::fabs(h))) {
                    t = a[p][q] / h;
                } else {
                    double theta = 0.5 * h / a[p][q];
                    // This is the smaller root of t² + 2θt - 1 = 0, which keeps the turn within 45
                    // degrees. With both diagonals 2 and an entry of 1, theta is 0 and t is 1, so
                    // the eigenvalues become 1 and 3.
                    t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                    if (theta < 0.0) t = -t;
                }
                double c = 1.0 / std::sqrt(t * t + 1.0);
                double s = t * c;
                double tau = s / (1.0 + c);
                h = t * a[p][q];
                z[p] -= h;
                z[q] += h;
                d[p] -= h;
                d[q] += h;
                a[p][q] = 0.0;
                // Three loops are needed so that only entries above the diagonal are touched; the
                // lower half is never brought up to date.
                for (int j = 0; j < p; j++) rotate(a, j, p, j, q, s, tau);
                for (int j = p + 1; j < q; j++) rotate(a, p, j, j, q, s, tau);
                for (int j = q + 1; j < 3; j++) rotate(a, p, j, q, j, s, tau);
                for (int j = 0; j < 3; j++) rotate(v, j, p, j, q, s, tau);
            }
            rotations++;
        }
        for (int i = 0; i < 3; i++) {
            // Rebuilding d from the summed changes keeps rounding from piling up over the separate
            // steps.
            b[i] += z[i];
            d[i] = b[i];
            z[i] = 0.0;
        }
    }
    // The eigenvector of value k is column k of the delivered rows.
    for (int i = 0; i < 3; i++) {
        values[i] = static_cast<float>(d[i]);
        vectors[i].setValue(static_cast<float>(v[i][0]), static_cast<float>(v[i][1]),
                            static_cast<float>(v[i][2]));
    }
}

// The arguments choose three rows and three columns, so this gives any 3x3 minor, as det4 needs.
float SbMatrix::det3(int r1, int r2, int r3, int c1, int c2, int c3) const {
    return matrix[r1][c1] * matrix[r2][c2] * matrix[r3][c3] +
           matrix[r1][c2] * matrix[r2][c3] * matrix[r3][c1] +
           matrix[r1][c3] * matrix[r2][c1] * matrix[r3][c2] -
           matrix[r1][c1] * matrix[r2][c3] * matrix[r3][c2] -
           matrix[r1][c2] * matrix[r2][c1] * matrix[r3][c3] -
           matrix[r1][c3] * matrix[r2][c2] * matrix[r3][c1];
}

// Expands along the fourth column; for an affine matrix only the last term is nonzero.
float SbMatrix::det4() const {
    return -matrix[0][3] * det3(1, 2, 3, 0, 1, 2) + matrix[1][3] * det3(0, 2, 3, 0, 1, 2) -
           matrix[2][3] * det3(0, 1, 3, 0, 1, 2) + matrix[3][3] * det3(0, 1, 2, 0, 1, 2);
}

SbMatrix SbMatrix::inverse() const {
    if (isIdentity()) return identity();

    if (matrix[0][3] == 0.0f && matrix[1][3] == 0.0f && matrix[2][3] == 0.0f &&
        matrix[3][3] == 1.0f) {
        // Affine: invert the upper 3x3 by its adjugate unless it is singular
        // relative to the size of its terms.
        const SbMat& m = matrix;
        double pos = 0.0, neg = 0.0;
        // Positive and negative terms are gathered apart, so pos - neg below is the sum of their
        // sizes.
        auto acc = [&](double t) { (t >= 0.0 ? pos : neg) += t; };
        acc(double(m[0][0]) * m[1][1] * m[2][2]);
        acc(double(m[0][1]) * m[1][2] * m[2][0]);
        acc(double(m[0][2]) * m[1][0] * m[2][1]);
        acc(-double(m[0][2]) * m[1][1] * m[2][0]);
        acc(-double(m[0][1]) * m[1][0] * m[2][2]);
        acc(-double(m[0][0]) * m[1][2] * m[2][1]);
        double det = pos + neg;
        // A relative test accepts small but sound matrices: a uniform scale of 1e-10 has a
        // determinant and a term size of about 1e-30 each, a ratio of 1. Only near-total
        // cancellation fails.
        if (std::fabs(det) > 1e-15 * (pos - neg)) {
            double inv = 1.0 / det;
            SbMatrix r;
            r.makeIdentity();
            r.matrix[0][0] = float((m[1][1] * double(m[2][2]) - m[1][2] * double(m[2][1])) * inv);
            r.matrix[1][0] = float(-(m[1][0] * double(m[2][2]) - m[1][2] * double(m[2][0])) * inv);
            r.matrix[2][0] = float((m[1][0] * double(m[2][1]) - m[1][1] * double(m[2][0])) * inv);
            r.matrix[0][1] = float(-(m[0][1] * double(m[2][2]) - m[0][2] * double(m[2][1])) * inv);
            r.matrix[1][1] = float((m[0][0] * double(m[2][2]) - m[0][2] * double(m[2][0])) * inv);
            r.matrix[2][1] = float(-(m[0][0] * double(m[2][1]) - m[0][1] * double(m[2][0])) * inv);
            r.matrix[0][2] = float((m[0][1] * double(m[1][2]) - m[0][2] * double(m[1][1])) * inv);
            r.matrix[1][2] = float(-(m[0][0] * double(m[1][2]) - m[0][2] * double(m[1][0])) * inv);
            r.matrix[2][2] = float((m[0][0] * double(m[1][1]) - m[0][1] * double(m[1][0])) * inv);
            // The inverse translation is the negated original carried through the inverted 3x3
            // part, so that part must be finished first.
            for (int j = 0; j < 3; j++)
                r.matrix[3][j] = -(m[3][0] * r.matrix[0][j] + m[3][1] * r.matrix[1][j] +
                                   m[3][2] * r.matrix[2][j]);
            return r;
        }
    }

    // Projective matrices and affine ones that failed the determinant test are solved here, one
    // identity column at a time. The work is done on a copy because the decomposition overwrites
    // its matrix.
    SbMatrix lu = *this;
    int index[4];
    float d;
    lu.LUDecomposition(index, d);
    SbMatrix r;
    for (int j = 0; j < 4; j++) {
        float col[4] = {0, 0, 0, 0};
        col[j] = 1.0f;
        lu.LUBackSubstitution(index, col);
        for (int i = 0; i < 4; i++) r.matrix[i][j] = col[i];
    }
    return r;
}

SbMatrix SbMatrix::transpose() const {
    SbMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) r.matrix[i][j] = matrix[j][i];
    return r;
}

// Crout decomposition in place, partial pivoting with implicit row scaling.
// Zero rows and zero pivots are replaced by tiny values so it always finishes.
SbBool SbMatrix::LUDecomposition(int index[4], float& d) {
    float scale[4];
    d = 1.0f;
    for (int i = 0; i < 4; i++) {
        float big = 0.0f;
        for (int j = 0; j < 4; j++) big = std::fmax(big, std::fabs(matrix[i][j]));
        if (big == 0.0f) {
            matrix[i][i] = 1e-6f;
            big = 1e-6f;
        }
        // Pivots are compared relative to the largest entry of their row, so a row multiplied by a
        // big constant gains no preference.
        scale[i] = 1.0f / big;
    }
    for (int j = 0; j < 4; j++) {
        // Entries above the diagonal come first, since the sums below it use them.
        for (int i = 0; i < j; i++) {
            float sum = matrix[i][j];
            for (int k = 0; k < i; k++) sum -= matrix[i][k] * matrix[k][j];
            matrix[i][j] = sum;
        }
        float big = 0.0f;
        int imax = j;
        for (int i = j; i < 4; i++) {
            float sum = matrix[i][j];
            for (int k = 0; k < j; k++) sum -= matrix[i][k] * matrix[k][j];
            matrix[i][j] = sum;
            float dum = scale[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (j != imax) {
            for (int k = 0; k < 4; k++) {
                float t = matrix[imax][k];
                matrix[imax][k] = matrix[j][k];
                matrix[j][k] = t;
            }
            // Each row swap flips the determinant's sign, which d records.
            d = -d;
            // Row j's old scale moves along with its row; scale[j] is not read again.
            scale[imax] = scale[j];
        }
        index[j] = imax;
        if (matrix[j][j] == 0.0f) matrix[j][j] = 1e-20f;
        if (j != 3) {
            // Dividing by the pivot stores the multipliers of a lower factor whose diagonal of
            // ones is implied.
            float dum = 1.0f / matrix[j][j];
            for (int i = j + 1; i < 4; i++) matrix[i][j] *= dum;
        }
    }
    return TRUE;
}

// Takes the output of LUDecomposition and replaces b with the solution. index must be the array
// that decomposition filled, as it replays the row swaps on b.
void SbMatrix::LUBackSubstitution(int index[4], float b[4]) const {
    // Marks the first nonzero entry of b, so that the leading zeros of an identity column cost no
    // work.
    int first = -1;
    for (int i = 0; i < 4; i++) {
        int ip = index[i];
        float sum = b[ip];
        b[ip] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; j++) sum -= matrix[i][j] * b[j];
        } else if (sum != 0.0f) {
            first = i;
        }
        b[i] = sum;
    }
    // The upper factor is solved from the last row up, each row using the unknowns already found
    // below it.
    for (int i = 3; i >= 0; i--) {
        float sum = b[i];
        for (int j = i + 1; j < 4; j++) sum -= matrix[i][j] * b[j];
        b[i] = sum / matrix[i][i];
    }
}

// Appends m, so it acts on points after this matrix; multLeft makes it act before.
SbMatrix& SbMatrix::multRight(const SbMatrix& m) {
    if (m.isIdentity()) return *this;
    if (isIdentity()) {
        *this = m;
        return *this;
    }
    *this = *this * m;
    return *this;
}

SbMatrix& SbMatrix::multLeft(const SbMatrix& m) {
    if (m.isIdentity()) return *this;
    if (isIdentity()) {
        *this = m;
        return *this;
    }
    *this = m * *this;
    return *this;
}

SbMatrix operator*(const SbMatrix& a, const SbMatrix& b) {
    SbMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.matrix[i][j] = a.matrix[i][0] * b.matrix[0][j] + a.matrix[i][1] * b.matrix[1][j] +
                             a.matrix[i][2] * b.matrix[2][j] + a.matrix[i][3] * b.matrix[3][j];
    return r;
}

// Treats src as a row with a fourth component of 1 and divides by the resulting fourth component.
// Collecting in r first allows src and dst to be the same vector.
void SbMatrix::multVecMatrix(const SbVec3f& src, SbVec3f& dst) const {
    float r[4];
    for (int j = 0; j < 4; j++)
        r[j] = src[0] * matrix[0][j] + src[1] * matrix[1][j] + src[2] * matrix[2][j] + matrix[3][j];
    dst.setValue(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
}

// Treats src as a column instead, so the fourth column takes the part the fourth row has in
// multVecMatrix.
void SbMatrix::multMatrixVec(const SbVec3f& src, SbVec3f& dst) const {
    float r[4];
    for (int i = 0; i < 4; i++)
        r[i] = matrix[i][0] * src[0] + matrix[i][1] * src[1] + matrix[i][2] * src[2] + matrix[i][3];
    dst.setValue(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
}

// Leaves out the fourth row and the division, so a translation does not change a direction; its
// length may change.
void SbMatrix::multDirMatrix(const SbVec3f& src, SbVec3f& dst) const {
    float r[3];
    for (int j = 0; j < 3; j++)
        r[j] = src[0] * matrix[0][j] + src[1] * matrix[1][j] + src[2] * matrix[2][j];
    dst.setValue(r);
}

void SbMatrix::multLineMatrix(const SbLine& src, SbLine& dst) const {
    SbVec3f pos, dir;
    multVecMatrix(src.getPosition(), pos);
    multDirMatrix(src.getDirection(), dir);
    // Setting the line normalizes the direction again, so distances along src do not carry over to
    // dst when the matrix scales.
    dst.setValue(pos, pos + dir);
}

// The tolerance is absolute and applies to each element separately; a difference equal to it still
// passes.
SbBool SbMatrix::equals(const SbMatrix& m, float tolerance) const {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (std::fabs(matrix[i][j] - m.matrix[i][j]) > tolerance) return FALSE;
    return TRUE;
}

int operator==(const SbMatrix& a, const SbMatrix& b) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (a.matrix[i][j] != b.matrix[i][j]) return 0;
    return 1;
}

void SbMatrix::print(FILE* fp) const {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            std::fprintf(fp, "%10.5g%c", matrix[i][j], j == 3 ? '\n' : '\t');
}
