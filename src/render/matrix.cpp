// Matrix arithmetic in the painters' own order of operations: an inverse that takes the short
// way for a matrix without rotation, and the adjoint over the determinant otherwise.
#include "render/matrix.h"

#include <cmath>

namespace render {

Matrix Matrix::rotation(double radians) {
    const double s = std::sin(radians), c = std::cos(radians);
    return {c, s, -s, c, 0, 0};
}

Matrix Matrix::product(const Matrix& a, const Matrix& b) {
    return {a.xx * b.xx + a.yx * b.xy, a.xx * b.yx + a.yx * b.yy,        a.xy * b.xx + a.yy * b.xy,
            a.xy * b.yx + a.yy * b.yy, a.x0 * b.xx + a.y0 * b.xy + b.x0, a.x0 * b.yx + a.y0 * b.yy + b.y0};
}

bool Matrix::invert() {
    if (xy == 0 && yx == 0) {
        if (xx == 0 || yy == 0) return false;
        x0 = -x0;
        y0 = -y0;
        if (xx != 1) {
            xx = 1 / xx;
            x0 *= xx;
        }
        if (yy != 1) {
            yy = 1 / yy;
            y0 *= yy;
        }
        return true;
    }
    const double det = xx * yy - yx * xy;
    if (!std::isfinite(det) || det == 0) return false;
    const double s = 1 / det;
    const Matrix adjoint{yy, -yx, -xy, xx, xy * y0 - yy * x0, yx * x0 - xx * y0};
    *this = {adjoint.xx * s, adjoint.yx * s, adjoint.xy * s, adjoint.yy * s, adjoint.x0 * s, adjoint.y0 * s};
    return true;
}

void Matrix::apply(double& x, double& y) const {
    const double nx = xx * x + xy * y, ny = yx * x + yy * y;
    x = nx + x0;
    y = ny + y0;
}

}  // namespace render
