/* What a desktop finds of an application by its desktop-entry id, through
 * GIO and the display's icon theme: the entry's file and executable, and the
 * icon file it would draw at 48 px, which the hicolor theme has drawn, and at
 * 40 px, which only a scalable one serves. Prints one "key=value" per line. */
#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>
#include <stdio.h>

static void print_icon(GtkIconTheme* theme, const char* name, int size) {
  GtkIconPaintable* icon =
      gtk_icon_theme_lookup_icon(theme, name, NULL, size, 1, GTK_TEXT_DIR_LTR, 0);
  GFile* file = icon ? gtk_icon_paintable_get_file(icon) : NULL;
  char* path = file ? g_file_get_path(file) : NULL;
  printf("icon%d=%s\n", size, path ? path : "");
  g_free(path);
  if (file) g_object_unref(file);
  if (icon) g_object_unref(icon);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s DESKTOP-ID\n", argv[0]);
    return 2;
  }
  if (!gtk_init_check()) {
    fprintf(stderr, "cannot open display\n");
    return 1;
  }
  GDesktopAppInfo* info = g_desktop_app_info_new(argv[1]);
  if (!info) {
    fprintf(stderr, "no desktop entry %s\n", argv[1]);
    return 1;
  }
  printf("entry=%s\n", g_desktop_app_info_get_filename(info));
  printf("executable=%s\n", g_app_info_get_executable(G_APP_INFO(info)));
  GIcon* icon = g_app_info_get_icon(G_APP_INFO(info));
  const char* const* names =
      G_IS_THEMED_ICON(icon) ? g_themed_icon_get_names(G_THEMED_ICON(icon)) : NULL;
  const char* name = names && names[0] ? names[0] : "";
  printf("icon=%s\n", name);
  GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
  print_icon(theme, name, 48);
  print_icon(theme, name, 40);
  g_object_unref(info);
  return 0;
}
