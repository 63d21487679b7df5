// The renderer's matrices compose, invert and map points bit for bit as cairo's do, so the
// matrix an item is drawn with is the very one cairo composed before the renderer had its own.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <random>

#include "render/display_list.h"
#include "render/matrix.h"

namespace render::testing {
namespace {

// Compares bytes, not values: 0.0 and -0.0 differ here though == calls them equal, and a
// difference in the last bit fails. Both arrays must list the fields in the same order.
bool same(const Matrix& m, const cairo_matrix_t& c) {
    const double ours[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    const double theirs[6] = {c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
    return std::memcmp(ours, theirs, sizeof ours) == 0;
}

cairo_matrix_t cairoOf(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    return c;
}

TEST(Matrix, ComposesInvertsAndMapsExactlyAsCairo) {
    std::mt19937 random(21);
    std::uniform_real_distribution<double> any(-50, 50);
    for (int i = 0; i < 2000; ++i) {
        // Scales run from -5 to 5, so mirrored placements occur too. Each third round (i = 0, 3,
        // 6) has a rotation of exactly 0, which skips the rotate call below.
        const stage::Transform t{any(random), any(random), any(random) / 10, any(random) / 10,
                                 i % 3 == 0 ? 0.0 : any(random) * 7, 1};
        // A placement's matrix, as it was made with cairo.
        cairo_matrix_t placed;
        // Each cairo call puts its step before those already in the matrix, so a point is scaled
        // first, then turned, then moved. Another order gives another matrix.
        cairo_matrix_init_translate(&placed, t.x, t.y);
        if (t.rotation != 0) cairo_matrix_rotate(&placed, t.rotation * M_PI / 180);
        cairo_matrix_scale(&placed, t.scaleX, t.scaleY);
        const Matrix ours = placementMatrix(t);
        ASSERT_TRUE(same(ours, placed)) << "placement " << i;

        const Matrix parent = placementMatrix({any(random), any(random), 2, 0.5, any(random), 1});
        cairo_matrix_t product;
        const cairo_matrix_t parentCairo = cairoOf(parent);
        // The first operand acts on a point first: placement, then parent. The parent's unequal
        // scales, 2 and 0.5, help expose swapped operands.
        cairo_matrix_multiply(&product, &placed, &parentCairo);
        ASSERT_TRUE(same(Matrix::product(ours, parent), product)) << "product " << i;

        // Inverting works in place, so copies are inverted and the originals stay whole for the
        // point check below.
        Matrix inverse = ours;
        cairo_matrix_t inverseCairo = placed;
        const bool invertible = cairo_matrix_invert(&inverseCairo) == CAIRO_STATUS_SUCCESS;
        ASSERT_EQ(inverse.invert(), invertible) << "inverse " << i;
        if (invertible) {
            ASSERT_TRUE(same(inverse, inverseCairo)) << "inverse " << i;
        }

        double x = any(random), y = any(random), cx = x, cy = y;
        ours.apply(x, y);
        cairo_matrix_transform_point(&placed, &cx, &cy);
        ASSERT_EQ(x, cx) << "point " << i;
        ASSERT_EQ(y, cy) << "point " << i;
    }
}

TEST(Matrix, AMatrixThatSquashesThePlaneHasNoInverse) {
    // Each determinant is 0; the second has no zero scale, yet 1 * 4 - 2 * 2 = 0.
    for (Matrix flat : {Matrix{0, 0, 0, 1, 3, 4}, Matrix{1, 2, 2, 4, 0, 0}, Matrix{1, 0, 0, 0, 0, 0}}) {
        const Matrix before = flat;
        EXPECT_FALSE(flat.invert());
        EXPECT_EQ(flat.xy, before.xy);
    }
}

}  // namespace
}  // namespace render::testing
