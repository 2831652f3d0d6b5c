#include "core/row_polling.hpp"

namespace tl {

int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar) {
    int code;
    while ((code = row_or_hot_spot_hit(rows, bar)) == 0) {
    }
    wait_release();
    return code;
}

int wait_rows_or_hot_spot(const RowList* rows, int count, const HotSpot* bar, int* list) {
    int code = 0;
    int which = -1;
    while (code == 0) {
        for (int i = 0; i < count && code == 0; ++i) {
            code = row_hit(rows[i]);
            if (code != 0) which = i;
        }
        if (code == 0) code = hot_spot_hit(bar);
    }
    wait_release();
    if (list != nullptr) *list = which;
    return code;
}

}  // namespace tl
