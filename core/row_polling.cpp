/*
 * Repeats the combined poll until its code is nonzero, then awaits the release.
 */
#include "core/row_polling.hpp"

namespace tl {

int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar) {
    int code;
    while ((code = row_or_hot_spot_hit(rows, bar)) == 0) {
    }
    wait_release();
    return code;
}

}  // namespace tl
