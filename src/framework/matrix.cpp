/*
 * Builds, multiplies and inverts 4x4 transforms for row vectors. The factories start from the
 * identity that a default Matrix holds and overwrite just the entries they need. Products and
 * inverses go through plain arrays laid out row by row, so the order of the fields in those lists
 * matters.
 */
#include "framework/matrix.h"

#include <cmath>

namespace framework {

Matrix Matrix::CreateTranslation(float x, float y, float z) {
    Matrix m;
    m.M41 = x;
    m.M42 = y;
    m.M43 = z;
    return m;
}

Matrix Matrix::CreateScale(float s) { return CreateScale(s, s, s); }

Matrix Matrix::CreateScale(float x, float y, float z) {
    Matrix m;
    m.M11 = x;
    m.M22 = y;
    m.M33 = z;
    return m;
}

Matrix Matrix::CreateRotationZ(float radians) {
    Matrix m;
    // Row 1 is the image of +X and row 2 that of +Y: at a quarter turn (1, 0) maps to about (0,
    // 1), and (0, 1) to about (-1, 0).
    float c = std::cos(radians), s = std::sin(radians);
    m.M11 = c;
    m.M12 = s;
    m.M21 = -s;
    m.M22 = c;
    return m;
}

// Order matters: CreateTranslation(10, 0, 0) * CreateScale(2) has M41 = 10 * 2 = 20, while the
// swapped product keeps M41 = 10.
Matrix operator*(const Matrix& a, const Matrix& b) {
    const float A[4][4] = {{a.M11, a.M12, a.M13, a.M14}, {a.M21, a.M22, a.M23, a.M24},
                           {a.M31, a.M32, a.M33, a.M34}, {a.M41, a.M42, a.M43, a.M44}};
    const float B[4][4] = {{b.M11, b.M12, b.M13, b.M14}, {b.M21, b.M22, b.M23, b.M24},
                           {b.M31, b.M32, b.M33, b.M34}, {b.M41, b.M42, b.M43, b.M44}};
    // A separate result array: each entry needs a whole row of A and a whole column of B.
    float R[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            R[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j] + A[i][3] * B[3][j];
    // Fills the fields by position, so it depends on Matrix declaring them row by row, M11 to M44.
    return {R[0][0], R[0][1], R[0][2], R[0][3], R[1][0], R[1][1], R[1][2], R[1][3],
            R[2][0], R[2][1], R[2][2], R[2][3], R[3][0], R[3][1], R[3][2], R[3][3]};
}

Matrix Matrix::Invert(const Matrix& m) {
    // Cofactor expansion in double, then one division by the determinant.
    const double a[16] = {m.M11, m.M12, m.M13, m.M14, m.M21, m.M22, m.M23, m.M24,
                          m.M31, m.M32, m.M33, m.M34, m.M41, m.M42, m.M43, m.M44};
    // Holds the adjugate, the transposed cofactors, row by row: inv[4] is the cofactor of a[1],
    // not of a[4].
    double inv[16];
    // First column of the inverse: the cofactors of the first row of m, built from its other three
    // rows. The determinant below reuses these four.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    // For a pure translation by x = 5 only the term -a[12] * a[5] * a[10] is left, giving M41 =
    // -5.
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    // Second column: the cofactors of the second row, so a[4] to a[7] do not appear.
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    // Third column: the cofactors of the third row, without a[8] to a[11].
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    // Fourth column: the cofactors of the last row, without a[12] to a[15].
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expansion along the first row of m. For CreateScale(2), inv[0] is 4 and det is 2 * 4 = 8, so
    // M11 becomes 4 / 8 = 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    double f = 1.0 / det;  // det 0 gives inf / NaN entries, as the framework does
    Matrix r;
    // Must list the fields in the same row-by-row order as inv, or entries land in the wrong
    // place.
    float* out[16] = {&r.M11, &r.M12, &r.M13, &r.M14, &r.M21, &r.M22, &r.M23, &r.M24,
                      &r.M31, &r.M32, &r.M33, &r.M34, &r.M41, &r.M42, &r.M43, &r.M44};
    for (int i = 0; i < 16; ++i) *out[i] = static_cast<float>(inv[i] * f);
    return r;
}

}  // namespace framework
