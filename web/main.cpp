// The page's program: the game on the browser host, its saves in the browser's storage.
#include "platform/host.hpp"
#include "platform/hosts/web_host.hpp"
#include "screens/main_menu.hpp"

int main() {
    // Static: the game never returns, and the browser keeps the module alive after main's frame
    // would have gone.
    static tl::WebHost host("/disk");
    tl::set_host(&host);
    tl::run_game();
}
