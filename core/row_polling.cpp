#include "core/row_polling.hpp"

namespace tl {

int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar) {
    int code = 0;
    while (code == 0) {
        code = row_hit(rows);
        if (code == 0) code = hot_spot_hit(bar);
    }
    wait_release();
    return code;
}

}  // namespace tl
