// The memory of the drawn game over a scripted run on the virtual clock: the start-up of a player past
// the tutorial, the home screen, one Normal match played to its end, the shop and the collection, every
// few frames drawn by the software renderer into a 540 x 960 offscreen surface. Prints, after each
// step, the resident memory now and at its peak and the heap in use; the last line is the peak of the
// whole run. With --headless nothing is drawn, for the share the drawing holds. Fails (exit status 1)
// when a step cannot be reached, so a run that stopped early is never read as a figure.
#include "bench/support/DataFolder.h"
#include "bench/support/ProcessFigures.h"
#include "bench/support/ScriptedSession.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ZoltoBench::ProcessFigures;
using Page = Quorvanel::Zolto::BaseHomeScreen::Page;

void Report(const ZoltoBench::ScriptedSession& session, const char* step) {
    std::printf(
        "%-12s rss %7.1f MiB   peak %7.1f MiB   heap in use %7.1f MiB   renderer textures %6.1f MiB\n", step,
        ProcessFigures::ResidentMiB(), ProcessFigures::PeakResidentMiB(), ProcessFigures::HeapInUseMiB(),
        session.RendererCacheMiB());
    std::fflush(stdout);
}

int ScriptedRun(bool drawn) {
    ZoltoBench::ScriptedSession session(drawn);
    if (!session.Valid()) {
        std::fprintf(stderr, "zolto-bench-memory: no software renderer\n");
        return EXIT_FAILURE;
    }
    Report(session, "set-up");
    if (!session.StartToHome())
        return EXIT_FAILURE;
    Report(session, "home");
    if (!session.PlayOneMatch([&] { Report(session, "match"); }))
        return EXIT_FAILURE;
    session.RunSeconds(2);
    Report(session, "home again");
    if (!session.OpenTab("ShopTab", Page::Shop))
        return EXIT_FAILURE;
    Report(session, "shop");
    if (!session.OpenTab("CollectionTab", Page::Collection))
        return EXIT_FAILURE;
    Report(session, "collection");
    std::printf("peak resident memory of the %s run: %.1f MiB\n", drawn ? "drawn" : "headless",
                ProcessFigures::PeakResidentMiB());
    session.End();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    int status = EXIT_FAILURE;
    {
        const ZoltoBench::DataFolder folder("zolto-bench-memory");
        if (folder.Valid())
            status = ScriptedRun(!headless);
        else
            std::fprintf(stderr, "zolto-bench-memory: cannot create a data folder\n");
    }
    // the scene's objects are not torn down one by one: the process ends here
    std::fflush(stdout);
    std::_Exit(status);
}
