// The memory of a long session: a returning player's start-up, then Normal matches played one after
// the other from the home screen's Play to the end popup's Home, on the virtual clock (headless unless
// --drawn). After every --every matches (10) it prints the heap in use, the resident memory and the
// live scene objects and components; the last lines give the growth from the first report to the last,
// which stays within a few MiB and a handful of objects when a session keeps nothing per match. Fails
// (exit status 1) when a match cannot be played to its end.
#include "bench/support/DataFolder.h"
#include "bench/support/ProcessFigures.h"
#include "bench/support/ScriptedSession.h"
#include "engine/scene/Object.h"
#include "engine/sdl/SdlFonts.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

using ZoltoBench::ProcessFigures;

struct Reading {
    int matches = 0;
    double heap = 0;
    double resident = 0;
    std::size_t objects = 0;
};

Reading Read(int matches) {
    return {matches, ProcessFigures::HeapInUseMiB(), ProcessFigures::ResidentMiB(),
            Engine::Object::LiveCount()};
}

void Print(const Reading& reading, const ZoltoBench::ScriptedSession& session) {
    std::printf(
        "after %3d matches   heap in use %7.1f MiB   rss %7.1f MiB   live objects %7zu   renderer "
        "textures %5.1f MiB   open fonts %3zu\n",
        reading.matches, reading.heap, reading.resident, reading.objects, session.RendererCacheMiB(),
        Engine::SdlFonts::Instance().OpenCount());
    std::fflush(stdout);
}

int Run(int matches, int every, bool drawn) {
    ZoltoBench::ScriptedSession session(drawn);
    if (!session.Valid()) {
        std::fprintf(stderr, "zolto-bench-longrun: no software renderer\n");
        return EXIT_FAILURE;
    }
    if (!session.StartToHome())
        return EXIT_FAILURE;
    Print(Read(0), session);
    Reading first;
    Reading last;
    for (int played = 1; played <= matches; ++played) {
        if (!session.PlayOneMatch()) {
            std::fprintf(stderr, "zolto-bench-longrun: stopped at match %d\n", played);
            return EXIT_FAILURE;
        }
        if (played % every != 0 && played != matches)
            continue;
        last = Read(played);
        if (first.matches == 0)
            first = last;
        Print(last, session);
    }
    std::printf("from match %d to match %d: heap %+.1f MiB, rss %+.1f MiB, live objects %+lld\n",
                first.matches, last.matches, last.heap - first.heap, last.resident - first.resident,
                static_cast<long long>(last.objects) - static_cast<long long>(first.objects));
    session.End();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The memory of a long session of scripted matches"};
    int matches = 100;
    int every = 10;
    bool drawn = false;
    cli.add_option("--matches", matches, "Matches to play")->check(CLI::Range(1, 100000));
    cli.add_option("--every", every, "Matches between two reports")->check(CLI::Range(1, 100000));
    cli.add_flag("--drawn", drawn, "Draw the UI offscreen every few frames, as a window would");
    CLI11_PARSE(cli, argc, argv);
    int status = EXIT_FAILURE;
    {
        const ZoltoBench::DataFolder folder("zolto-bench-longrun");
        if (folder.Valid())
            status = Run(matches, every, drawn);
        else
            std::fprintf(stderr, "zolto-bench-longrun: cannot create a data folder\n");
    }
    std::fflush(stdout);
    // the scene's objects are not torn down one by one: the process ends here
    std::_Exit(status);
}
