/* The floor: the least a GTK 4 + WebKitGTK window can do to show the start
 * page. One window of the application's size, one web view, the page and its
 * images served from memory by a scheme handler, no application object.
 *
 *   floor software|defaults|frames-taken|frames-ignored INICIO_DIR [URL]
 *
 * "software" takes GTK's cairo renderer and turns the engine's hardware
 * acceleration off; "defaults" leaves both as the toolkit chooses. The two
 * others are "software" with the page's frames left off the screen, to tell
 * what drawing costs from what the engine spends before anything is drawn:
 * "frames-taken" takes each frame from the engine when GTK asks for one and
 * drops it; "frames-ignored" never asks the engine for one. With URL the
 * window opens that address instead of the start page. Ctrl+R reloads. */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit/webkit.h>

/* The page asks the native side for the product; here a page object answers
 * it at once, as cheaply as any bridge could. */
static const char stub_script[] =
    "window.shell={invoke:function(c){return c==='produto'?Promise.resolve('playout')"
    ":Promise.reject('indisponível')}};";

static GHashTable* files; /* path -> GBytes */

enum frames { FRAMES_DRAWN, FRAMES_TAKEN, FRAMES_IGNORED };
static enum frames frames = FRAMES_DRAWN;

typedef struct {
  WebKitWebView parent;
} FloorView;
typedef struct {
  WebKitWebViewClass parent_class;
} FloorViewClass;
G_DEFINE_TYPE(FloorView, floor_view, WEBKIT_TYPE_WEB_VIEW)

static void floor_view_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  GtkWidgetClass* engine = GTK_WIDGET_CLASS(floor_view_parent_class);
  if (frames == FRAMES_DRAWN) {
    engine->snapshot(widget, snapshot);
  } else if (frames == FRAMES_TAKEN) {
    GtkSnapshot* own = gtk_snapshot_new();
    engine->snapshot(widget, own);
    GskRenderNode* node = gtk_snapshot_free_to_node(own);
    if (node) gsk_render_node_unref(node);
  }
}

static void floor_view_class_init(FloorViewClass* type) {
  GTK_WIDGET_CLASS(type)->snapshot = floor_view_snapshot;
}

static void floor_view_init(FloorView* view) { (void)view; }

static void read_file(const char* dir, const char* path) {
  char* full = g_build_filename(dir, path, NULL);
  char* data = NULL;
  gsize size = 0;
  if (g_file_get_contents(full, &data, &size, NULL))
    g_hash_table_insert(files, g_strconcat("/", path, NULL), g_bytes_new_take(data, size));
  g_free(full);
}

static void answer(WebKitURISchemeRequest* request, gpointer data) {
  (void)data;
  const char* path = webkit_uri_scheme_request_get_path(request);
  GBytes* bytes = g_hash_table_lookup(files, path ? path : "");
  const char* type = "text/html";
  if (bytes && g_str_has_suffix(path, ".png")) type = "image/png";
  if (bytes && g_str_has_suffix(path, ".mjs")) type = "text/javascript";
  if (!bytes) bytes = g_hash_table_lookup(files, "/index.html");
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, (gint64)g_bytes_get_size(bytes), type);
  g_object_unref(stream);
}

static gboolean reload(GtkWidget* widget, GVariant* args, gpointer view) {
  (void)widget;
  (void)args;
  webkit_web_view_reload(WEBKIT_WEB_VIEW(view));
  return TRUE;
}

static void on_title(WebKitWebView* view, GParamSpec* spec, gpointer window) {
  (void)spec;
  const char* title = webkit_web_view_get_title(view);
  gtk_window_set_title(GTK_WINDOW(window), title ? title : "");
}

static void on_destroy(GtkWidget* widget, gpointer loop) {
  (void)widget;
  g_main_loop_quit(loop);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (strcmp(mode, "frames-taken") == 0) frames = FRAMES_TAKEN;
  if (strcmp(mode, "frames-ignored") == 0) frames = FRAMES_IGNORED;
  const gboolean software = frames != FRAMES_DRAWN || strcmp(mode, "software") == 0;
  if (argc < 3 || !(software || strcmp(mode, "defaults") == 0)) {
    g_printerr("usage: floor software|defaults|frames-taken|frames-ignored INICIO_DIR [URL]\n");
    return 2;
  }
  if (software) g_setenv("GSK_RENDERER", "cairo", TRUE);
  gtk_init();

  files = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, (GDestroyNotify)g_bytes_unref);
  read_file(argv[2], "index.html");
  read_file(argv[2], "marcas/logo-playout.png");
  read_file(argv[2], "religar.mjs");
  if (!g_hash_table_lookup(files, "/index.html")) {
    g_printerr("floor: no index.html in %s\n", argv[2]);
    return 2;
  }

  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "floor", answer, NULL, NULL);
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), "floor");

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script =
      webkit_user_script_new(stub_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  WebKitSettings* settings = webkit_settings_new();
  if (software)
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  GtkWidget* view = g_object_new(floor_view_get_type(), "web-context", context,
                                 "user-content-manager", content, "settings", settings, NULL);
  g_object_unref(settings);
  g_object_unref(content);

  GtkWidget* window = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), "Orvane");
  gtk_window_set_default_size(GTK_WINDOW(window), 1600, 950);
  gtk_window_set_child(GTK_WINDOW(window), view);

  GtkEventController* keys = gtk_shortcut_controller_new();
  gtk_shortcut_controller_add_shortcut(
      GTK_SHORTCUT_CONTROLLER(keys),
      gtk_shortcut_new(gtk_shortcut_trigger_parse_string("<Control>r"),
                       gtk_callback_action_new(reload, view, NULL)));
  gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
  gtk_widget_add_controller(window, keys);

  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), window);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), loop);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argc > 3 ? argv[3] : "floor://app/index.html");
  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  g_object_unref(context);
  g_hash_table_unref(files);
  return 0;
}
