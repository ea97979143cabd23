// The real program on a machine without the engine's runtime, as on Windows
// without WebView2: it tells the operator on a dialog of its own, reports on
// standard error, opens no main window and ends with status 101.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Closes its handle at the end of the scope. A handle closed earlier must be set to null, or it
// would be closed twice.
struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h) CloseHandle(h);
  }
};

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Makes room for the terminator, then shrinks to the count really copied: a text of 5 units gets a
// buffer of 6 and ends at 5. A window without text gives an empty string.
std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct TopWindows {
  DWORD process;
  std::vector<HWND> found;
};

// The visible top-level windows of one process. The callback returns TRUE even for windows it
// skips, since FALSE would end the enumeration early.
std::vector<HWND> windows_of(DWORD process) {
  TopWindows search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& windows = *reinterpret_cast<TopWindows*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == windows.process && IsWindowVisible(window)) windows.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Joins the texts of all the dialog's child windows, one to a line, so the test need not know
// which control holds the message.
std::wstring texts_inside(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        *reinterpret_cast<std::wstring*>(data) += text_of(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST(MissingRuntime, TheProgramSaysSoOnADialogAndOnStandardErrorAndEndsWith101) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle read_end, write_end;
  ASSERT_TRUE(CreatePipe(&read_end.h, &write_end.h, &inherit, 0));
  // The child is started with handle inheritance on; the read end is withheld from it, as only
  // this test reads.
  SetHandleInformation(read_end.h, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = write_end.h;
  start.hStdError = write_end.h;
  PROCESS_INFORMATION child{};
  // CreateProcessW may write to the command line, hence a string of our own; the quotes keep a
  // path with spaces whole.
  std::wstring command = L"\"" ORVANE_EXE L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &start, &child))
      << GetLastError();
  Handle process{child.hProcess}, thread{child.hThread};
  // The child has its own copy of the write end by now. While ours stayed open, the last ReadFile
  // would wait for ever instead of seeing the end of the pipe.
  CloseHandle(write_end.h);
  write_end.h = nullptr;

  // The dialog, within a bound far past a start's few seconds under Wine.
  HWND dialog = nullptr;
  std::vector<HWND> shown;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  // A wait of zero that times out means the program still runs; if it ends early, the loop stops
  // without using up the 30 s.
  while (!dialog && std::chrono::steady_clock::now() < deadline &&
         WaitForSingleObject(process.h, 0) == WAIT_TIMEOUT) {
    shown = windows_of(child.dwProcessId);
    for (const HWND window : shown)
      if (class_of(window) == L"#32770") dialog = window;
    if (!dialog) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(dialog) << "no dialog; the program ended or showed none";
  // Looks at the same snapshot of windows in which the dialog was found.
  for (const HWND window : shown) EXPECT_NE(class_of(window), L"OrvaneWindow") << "a main window";
  EXPECT_EQ(text_of(dialog), L"Orvane Playout");
  const std::wstring message = texts_inside(dialog);
  EXPECT_NE(message.find(L"Microsoft Edge WebView2 Runtime, que não está instalado"),
            std::wstring::npos)
      << message.size();
  EXPECT_NE(message.find(L"https://developer.microsoft.com/microsoft-edge/webview2/"),
            std::wstring::npos);

  // The operator closes it; the program ends.
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(process.h, 30000), WAIT_OBJECT_0) << "still running";
  DWORD status = 0;
  GetExitCodeProcess(process.h, &status);
  EXPECT_EQ(status, 101u);

  // Read only after the program has ended, so the report must fit in the pipe's buffer. ReadFile
  // fails once the pipe is empty and has no writer, which ends the loop.
  std::string report;
  char chunk[512];
  DWORD got = 0;
  while (ReadFile(read_end.h, chunk, sizeof chunk, &got, nullptr) && got) report.append(chunk, got);
  EXPECT_NE(report.find("o aplicativo Orvane não abriu: the WebView2 runtime is not installed"),
            std::string::npos)
      << report;
}

}  // namespace
