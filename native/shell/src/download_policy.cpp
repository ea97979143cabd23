/*
 * Decides whether an answer is a download, whether its address may start one, and what becomes of
 * the request. While data arrives, due() must come before room(), which reuses the step that due()
 * recorded.
 */
#include "shell/download_policy.hpp"

#include "shell/disk_room.hpp"
#include "shell/local_origin.hpp"
#include "shell/url.hpp"

namespace shell {

bool answer_is_download(int status) {
  // 204 and 205 are successes that carry no content, so there is nothing to save.
  return status >= 200 && status < 300 && status != 204 && status != 205;
}

bool may_download_from(std::string_view address) {
  const auto url = Url::parse(address);
  if (!url) return false;
  if (is_web(*url)) return true;
  if (url->scheme() != "blob") return false;
  // A blob's address carries the origin of the page that made it.
  const auto maker = Url::parse(address.substr(url->scheme().size() + 1));
  return maker && is_web(*maker);
}

DownloadStart DownloadPolicy::decide(const DownloadRequest& request) const {
  if (!may_download_from(request.source)) return DownloadStart::refuse_address;
  if (running_ >= max_running_downloads) return DownloadStart::refuse_too_many;
  // Missing disk figures count as a full disk.
  if (!request.disk || !room_for(request.announced, request.disk->free, request.disk->size))
    return DownloadStart::refuse_disk_full;
  if (request.last_input && request.now - *request.last_input < download_gesture_span)
    return DownloadStart::save;
  return request.window_to_ask_in && !request.question_up ? DownloadStart::ask
                                                          : DownloadStart::drop;
}

bool FreeSpaceChecks::due(std::uint64_t received) {
  if (received - checked_at_ < free_space_check_step) return false;
  // Keeps the real growth, not the nominal step: from 100 to 180 with a step of 64 gives 80, the
  // amount room() then tests for.
  step_ = received - checked_at_;
  checked_at_ = received;
  return true;
}

bool FreeSpaceChecks::room(const DiskFigures& disk) const {
  return room_for(step_, disk.free, disk.size);
}

}  // namespace shell
