// An affine matrix from one set of coordinates to another, with the same fields and the same
// arithmetic as the painters' own matrices, so that a matrix composed here and handed to a
// painter places every pixel exactly where the painter would have placed it itself.
#pragma once

namespace render {

struct Matrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);

    // The matrix that applies `first`, then `then`.
    static Matrix product(const Matrix& first, const Matrix& then);
    // This matrix, with a scale or rotation applied before it.
    void scale(double sx, double sy) { *this = product(scaling(sx, sy), *this); }
    void rotate(double radians) { *this = product(rotation(radians), *this); }
    // Replaces the matrix by its inverse; false (and unchanged) when it squashes the plane flat.
    bool invert();
    void apply(double& x, double& y) const;

    bool operator==(const Matrix&) const = default;
};

}  // namespace render
