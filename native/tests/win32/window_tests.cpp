// The Win32 windows on an engine that records what it is asked: the main
// window as the program opens it, its size in logical pixels, its title
// following the page, its menu bar and accelerators, its icon, the data
// directory it hands the engine, and a start that fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "config.hpp"
#include "fake_engine.hpp"
#include "loop_turns.hpp"
#include "menu.hpp"
#include "menu_handler.hpp"
#include "shell/application.hpp"
#include "shell/local_origin.hpp"
#include "win32_text.hpp"
#include "window_settings.hpp"

namespace {

using namespace std::chrono_literals;
using win32_tests::FakeEngine;
using win32_tests::ViewRecord;
using Views = std::vector<std::shared_ptr<ViewRecord>>;

// A timer callback without a window carries no context of its own, so the current run leaves its
// check here. While it is empty, a tick does nothing.
std::function<void()> tick;
void CALLBACK on_tick(HWND, UINT, UINT_PTR, DWORD) {
  if (tick) tick();
}

// What a run leaves for the test to check once its windows are gone. The status stays -1 if the
// application could not be built.
struct Run {
  int status = -1;
  std::string report;  // what it wrote on standard error
  std::shared_ptr<Views> views = std::make_shared<Views>();
};

// Runs the program's application, menu and menu handler included, on the
// recording engine: `opened` runs once its main window is open, then the
// loop turns until `done` holds (or 10 s pass) and the windows close.
Run run_program(std::function<void(shell::Application&, ViewRecord&)> opened,
                std::function<bool(const Views&)> done, bool engine_fills = true) {
  Run run;
  const auto views = run.views;
  // The factory holds `views` too, so every engine it makes records into the list that the
  // returned Run keeps.
  shell::win32::select_engine([views, engine_fills] {
    auto engine = std::make_unique<FakeEngine>(views);
    if (!engine_fills) engine->fail_creation();
    return engine;
  });
  auto app = shell::Builder()
                 .menu(orvane::build_menu)
                 .on_menu_event(orvane::handle_menu_event)
                 .setup([&](shell::Application& application) -> shell::Status {
                   shell::WindowBuilder builder(application, std::string(orvane::main_window_label),
                                                shell::AppPage{"index.html"});
                   auto window =
                       orvane::apply_window_settings(builder).min_inner_size({1100, 700}).build();
                   // Must come before `opened`: when the engine cannot fill the window there is no
                   // record, and back() on the empty list would be invalid. The error returned
                   // here is what fails the start.
                   if (!window) return window.error();
                   // The window just built has added its record last, so back() is its view.
                   opened(application, *views->back());
                   const auto started = std::chrono::steady_clock::now();
                   tick = [views, done, started, application]() mutable {
                     // The 10 s bound keeps a run whose `done` never holds from hanging; the
                     // test's own expectations then tell what did not happen.
                     if (!done(*views) && std::chrono::steady_clock::now() - started < 10s) return;
                     tick = nullptr;
                     if (auto main = application.window(orvane::main_window_label))
                       (void)main->close();
                   };
                   return shell::ok();
                 })
                 .build(orvane::build_config());
  EXPECT_TRUE(app) << app.error().message;
  if (!app) return run;
  // Set before run(), which returns only when the application ends. With no window given, the
  // timer's messages go to this thread's queue, and the application's own loop hands them to
  // on_tick every 20 ms.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, on_tick);
  // Captures from here on, so the report holds what the run writes and nothing from the build.
  testing::internal::CaptureStderr();
  run.status = app.value().run();
  run.report = testing::internal::GetCapturedStderr();
  // The timer, the tick and the chosen engine outlast a single run; they are cleared so that the
  // next test starts without them.
  KillTimer(nullptr, timer);
  tick = nullptr;
  shell::win32::select_engine(nullptr);
  return run;
}

// Compares whole entries, so "reload" does not match a longer call that contains it.
bool has_call(const Views& views, const std::string& call) {
  for (const auto& view : views)
    for (const auto& made : view->calls)
      if (made == call) return true;
  return false;
}

// The scale the test run set for the display, 96 dots per inch (100 %)
// unless the registry names another: the windows must be at it.
UINT display_dpi() {
  DWORD dpi = 96;
  DWORD size = sizeof dpi;
  RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD,
               nullptr, &dpi, &size);
  return dpi;
}

std::wstring window_text(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

TEST(Win32Window, TheMainWindowOpensAtItsLogicalSizeOnTheStartPage) {
  // Filled in `opened`, while the window exists, and checked after run_program has closed it.
  SIZE client{};
  MINMAXINFO limits{};
  UINT dpi = 0;
  std::wstring title;
  const auto run = run_program(
      [&](shell::Application& app, ViewRecord& view) {
        const HWND window = view.window;
        EXPECT_TRUE(app.window("principal"));
        dpi = GetDpiForWindow(window);
        RECT rect{};
        GetClientRect(window, &rect);
        client = {rect.right - rect.left, rect.bottom - rect.top};
        // Asks the window procedure directly for its limits, as Windows does before a resize; the
        // structure starts zeroed, so a limit that is not set shows as 0.
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        title = window_text(window);
      },
      [](const Views&) { return true; });
  EXPECT_EQ(run.status, 0) << "the last window closed";
  ASSERT_EQ(run.views->size(), 1u);
  EXPECT_EQ(dpi, display_dpi()) << "the window is not at the display's scale";
  // MulDiv scales logical pixels to the display's: at 144 dots per inch, 1600 × 950 becomes 2400 ×
  // 1425.
  EXPECT_EQ(client.cx, MulDiv(1600, dpi, 96));
  EXPECT_EQ(client.cy, MulDiv(950, dpi, 96));
  // The least window whose client area is 1100 × 700 logical pixels.
  RECT least{0, 0, MulDiv(1100, dpi, 96), MulDiv(700, dpi, 96)};
  // Grows the client area by frame, caption and, through TRUE, one row of menu bar. The left and
  // top edges may become negative, so the sizes below are differences.
  AdjustWindowRectExForDpi(&least, WS_OVERLAPPEDWINDOW, TRUE, 0, dpi);
  EXPECT_EQ(limits.ptMinTrackSize.x, least.right - least.left);
  EXPECT_EQ(limits.ptMinTrackSize.y, least.bottom - least.top);
  EXPECT_EQ(title, L"Orvane");
  const auto& view = *run.views->front();
  EXPECT_EQ(view.settings.start.text(), std::string(shell::local_origin) + "/index.html");
  ASSERT_TRUE(view.settings.initialisation_script);
  // The engine fills the whole client area.
  EXPECT_EQ(view.area.right - view.area.left, client.cx);
  EXPECT_EQ(view.area.bottom - view.area.top, client.cy);
}

TEST(Win32Window, TheEngineKeepsPagesInTheIdentifiersFolderOfLocalAppData) {
  const auto run =
      run_program([](shell::Application&, ViewRecord&) {}, [](const Views&) { return true; });
  ASSERT_EQ(run.views->size(), 1u);
  const char* local = std::getenv("LOCALAPPDATA");
  ASSERT_TRUE(local);
  EXPECT_EQ(run.views->front()->settings.data_directory,
            std::string(local) + "\\" + orvane::build_config().info.identifier);
}

// Calls on_title as an engine would and reads the window's text straight after, so the title must
// change within the call. The accents and the dash also show that UTF-8 reaches Windows as UTF-16.
TEST(Win32Window, TheTitleFollowsTheDocumentsTitle) {
  std::vector<std::wstring> titles;
  run_program(
      [&](shell::Application&, ViewRecord& view) {
        for (const char* page_title : {"Grade de programação — Canal 1", "Tela"}) {
          view.settings.on_title(page_title);
          titles.push_back(window_text(view.window));
        }
      },
      [](const Views&) { return true; });
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"Grade de programação — Canal 1", L"Tela"}));
}

// The text includes what follows the tab, the shortcut shown at the right of the entry.
std::wstring menu_text(HMENU menu, int position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

TEST(Win32Window, TheMenuBarIsTheProgramsAndOnlyItsOwnEntriesReachTheProgram) {
  std::vector<std::wstring> titles;
  std::vector<std::wstring> server_entries;
  std::vector<std::string> after_edit_entries;
  const auto run = run_program(
      [&](shell::Application&, ViewRecord& view) {
        const HMENU bar = GetMenu(view.window);
        ASSERT_TRUE(bar);
        const int count = GetMenuItemCount(bar);
        for (int i = 0; i < count; ++i) titles.push_back(menu_text(bar, i));
        // Every entry of "Editar" is the shell's: none reaches the program.
        const HMENU edit = GetSubMenu(bar, 1);
        // GetMenuItemID gives -1 for an entry that opens a submenu, and a separator can give 0;
        // neither is a command to send.
        for (int i = 0; i < GetMenuItemCount(edit); ++i)
          if (const UINT id = GetMenuItemID(edit, i); id != UINT(-1) && id != 0)
            SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        // A copy made before any server entry is sent, since those add "navigate" and "reload" to
        // the same list.
        after_edit_entries = view.calls;
        // The server menu is taken as the last one on the bar.
        const HMENU server = GetSubMenu(bar, count - 1);
        for (int i = 0; i < GetMenuItemCount(server); ++i) {
          server_entries.push_back(menu_text(server, i));
          // Sends the command as a click on the entry would; its effects are looked up in the
          // records after the run.
          SendMessageW(view.window, WM_COMMAND, MAKEWPARAM(GetMenuItemID(server, i), 0), 0);
        }
      },
      [](const Views&) { return true; });
  std::vector<std::wstring> expected;
  for (const auto& submenu : orvane::program_menu().submenus)
    expected.push_back(shell::win32::wide(submenu.title));
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(server_entries, (std::vector<std::wstring>{L"Trocar de servidor…\tCtrl+Shift+L",
                                                       L"Recarregar a tela\tCtrl+R"}));
  // The view may be given focus along the way, so that call is passed over. Each other one must
  // begin with the execCommand script; rfind from position 0 tests just the beginning.
  for (const auto& call : after_edit_entries)
    if (call != "focus") {
      EXPECT_EQ(call.rfind("script document.execCommand(", 0), 0u) << call;
    }
  // The loop above would also pass on an empty list.
  EXPECT_FALSE(after_edit_entries.empty());
  EXPECT_TRUE(has_call(*run.views,
                       "navigate " + std::string(shell::local_origin) + "/index.html?escolher=1"));
  EXPECT_TRUE(has_call(*run.views, "reload"));
}

// Presses the keys in order and releases them in reverse, so the modifiers are down for the whole
// stroke: Ctrl, Shift, L down, then L, Shift, Ctrl up.
void press(std::initializer_list<BYTE> keys) {
  for (const BYTE key : keys) keybd_event(key, 0, 0, 0);
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
    keybd_event(*key, 0, KEYEVENTF_KEYUP, 0);
}

TEST(Win32Window, TheAcceleratorsRunTheProgramsTwoActions) {
  const std::string chooser =
      "navigate " + std::string(shell::local_origin) + "/index.html?escolher=1";
  const auto run = run_program(
      [](shell::Application&, ViewRecord& view) {
        // Simulated keys go to whichever window has the keyboard, so this one must be in front and
        // focused first.
        SetForegroundWindow(view.window);
        SetFocus(view.window);
        // This only queues input. The accelerators act when the loop turns, which is why `done`
        // waits for both calls instead of closing at the first tick.
        press({VK_CONTROL, VK_SHIFT, 'L'});
        press({VK_CONTROL, 'R'});
      },
      [&](const Views& views) { return has_call(views, chooser) && has_call(views, "reload"); });
  EXPECT_TRUE(has_call(*run.views, chooser)) << "Ctrl+Shift+L";
  EXPECT_TRUE(has_call(*run.views, "reload")) << "Ctrl+R";
}

TEST(Win32Window, TheWindowShowsTheApplicationIconAtTheSystemsSize) {
  BITMAP colour{};
  const auto run = run_program(
      [&](shell::Application&, ViewRecord& view) {
        // The icon belongs to the window class and is not destroyed here; only the bitmap copies
        // from GetIconInfo are ours to delete.
        const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(view.window, GCLP_HICON));
        // A failed ASSERT leaves only this lambda; `colour` then stays zeroed and the checks after
        // the run fail as well.
        ASSERT_TRUE(icon) << "no icon from group 32512";
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
      },
      [](const Views&) { return true; });
  // Falls back to 32 when the system gives no usable icon size.
  const int size = GetSystemMetrics(SM_CXICON) < 1 ? 32 : GetSystemMetrics(SM_CXICON);
  EXPECT_EQ(colour.bmWidth, size);
  EXPECT_EQ(colour.bmHeight, size);
  EXPECT_EQ(colour.bmBitsPixel, 32) << "the icon's alpha was lost";
}

// The last argument makes every view creation fail, so setup returns an error, `opened` is not
// called and the run ends by itself without a tick closing anything.
TEST(Win32Window, AWindowTheEngineCannotFillFailsTheStartAndLeavesNoWindow) {
  const auto run = run_program([](shell::Application&, ViewRecord&) {},
                               [](const Views&) { return true; }, false);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.report.rfind("o aplicativo Orvane não abriu: ", 0), 0u) << run.report;
  EXPECT_TRUE(run.views->empty());
  // Searches by class among the top-level windows, so a window created before the engine failed
  // must have been destroyed by now.
  EXPECT_FALSE(FindWindowW(L"OrvaneWindow", nullptr));
}

}  // namespace
