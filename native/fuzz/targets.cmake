# The fuzz targets, each native/fuzz/<name>_fuzz.cpp with its seed corpus in
# native/fuzz/corpus/<name>/. Read by the fuzz build and by the normal
# build's tests, which run each briefly.
set(ORVANE_FUZZ_TARGETS
  asset_path
  bridge_call
  bridge_request
  normalise
  role_answer
  window_label
)
