#include "rules/decisions.hpp"

namespace tl {
namespace {

Decisions* installed = nullptr;

}  // namespace

void set_decisions(Decisions* d) {
    installed = d;
}

Decisions& decisions() {
    return *installed;
}

}  // namespace tl
