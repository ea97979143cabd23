# Reads a valgrind log and prints the loss records of blocks definitely lost
# where the program's own code allocated them: below the allocation, nothing
# but the allocators and the constructors of GLib, and then a frame of ours
# (one with a source line of a .cpp or .hpp file). A block that the toolkit
# allocated inside its own work is its own.
function flush() {
  if (record != "" && ours) printf "%s\n", record
  record = ""; walking = 0; ours = 0
}
/definitely lost in loss record/ { flush(); record = $0; walking = 1; next }
record != "" && /^==[0-9]+== *$/ { flush(); next }
record != "" {
  record = record "\n" $0
  if (!walking) next
  line = $0
  sub(/^==[0-9]+== +(at|by) 0x[0-9A-F]+: /, "", line)
  if (line ~ /\([^)]*\.(cpp|hpp):[0-9]+\)$/) { ours = 1; walking = 0; next }
  name = line; sub(/ \(.*$/, "", name)
  if (name !~ /^(malloc|calloc|realloc|operator new.*|g_malloc0?(_n)?|g_realloc|g_slice_alloc0?|g_variant_new_[a-z_]+|g_variant_builder_end|g_bytes_new[a-z_]*|g_strdup[a-z_]*|g_strconcat|g_object_new[a-z_]*|g_type_create_instance|g_hash_table_new[a-z_]*)$/)
    walking = 0
}
END { flush() }
