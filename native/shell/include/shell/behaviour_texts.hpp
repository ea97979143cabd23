#pragma once
// What the browser behaviours tell the operator, in the notices they show.
#include <string>
#include <string_view>

namespace shell {

std::string download_saved_text(std::string_view path);
std::string download_failed_text(std::string_view file_name);
// A download the page started with no click of the operator's.
std::string download_question_text(std::string_view file_name);
enum class DownloadRefusal {
  address,    // not from a server: a local file, an engine's page
  too_many,   // `running_limit` downloads are running
  disk_full,  // no room for it beside the space kept free
};
std::string download_refused_text(std::string_view file_name, DownloadRefusal why,
                                  int running_limit);
// A download stopped part-way for want of room.
std::string download_stopped_text(std::string_view file_name);

// What pages stored was removed; the disk is full all the same.
std::string_view page_storage_cleared_text();
std::string_view disk_full_text();

// The zoom level as a percentage, and how to go back when it is not 100%.
std::string zoom_text(double level);

// An address the window does not open, cut to a readable length.
std::string unopened_address_text(std::string_view address);

// Why a page's renderer stopped, as the recovery page explains it.
enum class StopCause { memory_limit, unresponsive, crashed };
std::string_view stopped_page_detail(StopCause cause);

// Why a server gave no answer, as far as the engine tells.
enum class NoAnswer {
  refused,       // nothing listens at the address
  name_unknown,  // the name does not resolve
  timed_out,     // no answer in the engine's time
  no_route,      // host or network unreachable
  closed,        // the connection ended before an answer
  other,         // whatever else the engine met
};

// The recovery page's detail for it: the program's own pt-BR sentence,
// never the engine's English text.
std::string_view no_answer_detail(NoAnswer why);

}  // namespace shell
