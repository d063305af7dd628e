// Prints the function key of every page of the window, one per line in menu
// order ("F1" ...), so the end-to-end test presses exactly the window's keys.
#include <cstdio>

#include "app/page_table.h"

int main() {
    for (const vesmira::PageEntry& entry : vesmira::kPageTable)
        std::printf("F%d\n", entry.key - Qt::Key_F1 + 1);
}
