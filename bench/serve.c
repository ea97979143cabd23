/* A broadcast server as the benchmarks need it, on loopback:
 *
 *   /api/papel   {"papel":"playout"}, the role answer
 *   /            the server's screen: title "Tela do servidor", all #2a6f3a
 *   /inicio/...  the start page and its images from INICIO_DIR, for a browser,
 *                with a page object that answers `produto` put in front
 *
 *   serve INICIO_DIR [LOADS_FILE]
 *
 * Listens on 127.0.0.1, port 0, and prints the port on its first line. With
 * LOADS_FILE, appends one line to it for every start page served, so that a
 * watcher can tell that a reload reached the network. */
#include <libsoup/soup.h>
#include <stdio.h>

static const char screen[] =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Tela do servidor</title>"
    "</head><body style=\"margin:0;height:100vh;background:#2a6f3a\"></body></html>";

static const char stub[] =
    "<script>window.shell={invoke:function(c){return c==='produto'?Promise.resolve('playout')"
    ":Promise.reject('indisponível')}};</script>";

static const char* inicio_dir;
static FILE* loads;

static void reply(SoupServerMessage* msg, const char* type, const char* data, gsize size) {
  soup_server_message_set_status(msg, 200, NULL);
  soup_server_message_set_response(msg, type, SOUP_MEMORY_COPY, data, size);
}

static void serve_inicio(SoupServerMessage* msg, const char* path) {
  const char* rest = path + strlen("/inicio/");
  if (!*rest || strstr(rest, "..")) rest = "index.html";
  char* file = g_build_filename(inicio_dir, rest, NULL);
  char* data = NULL;
  gsize size = 0;
  if (!g_file_get_contents(file, &data, &size, NULL)) {
    soup_server_message_set_status(msg, 404, NULL);
  } else if (g_str_has_suffix(rest, ".png")) {
    reply(msg, "image/png", data, size);
  } else if (g_str_has_suffix(rest, ".mjs")) {
    reply(msg, "text/javascript", data, size);
  } else {
    /* The page object goes first in the head, as an injected script would. */
    const char* head = strstr(data, "<head>");
    const gsize at = head ? (gsize)(head - data) + strlen("<head>") : 0;
    GString* page = g_string_new_len(data, (gssize)at);
    g_string_append(page, stub);
    g_string_append_len(page, data + at, (gssize)(size - at));
    reply(msg, "text/html; charset=utf-8", page->str, page->len);
    g_string_free(page, TRUE);
    if (loads) {
      fputs("load\n", loads);
      fflush(loads);
    }
  }
  g_free(data);
  g_free(file);
}

static void handle(SoupServer* server, SoupServerMessage* msg, const char* path, GHashTable* query,
                   gpointer data) {
  (void)server;
  (void)query;
  (void)data;
  if (strcmp(path, "/api/papel") == 0) {
    static const char role[] = "{\"papel\":\"playout\"}";
    reply(msg, "application/json", role, sizeof role - 1);
  } else if (g_str_has_prefix(path, "/inicio/")) {
    serve_inicio(msg, path);
  } else {
    reply(msg, "text/html; charset=utf-8", screen, sizeof screen - 1);
  }
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    g_printerr("usage: serve INICIO_DIR [LOADS_FILE]\n");
    return 2;
  }
  inicio_dir = argv[1];
  if (argc == 3 && !(loads = fopen(argv[2], "a"))) {
    g_printerr("serve: cannot write %s\n", argv[2]);
    return 2;
  }
  SoupServer* server = soup_server_new("server-header", "orvane-bench", NULL);
  soup_server_add_handler(server, NULL, handle, NULL, NULL);
  GError* error = NULL;
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  if (!soup_server_listen(server, address, 0, &error)) {
    g_printerr("serve: %s\n", error->message);
    return 1;
  }
  GSList* uris = soup_server_get_uris(server);
  printf("%u\n", g_uri_get_port(uris->data));
  fflush(stdout);
  g_slist_free_full(uris, (GDestroyNotify)g_uri_unref);
  g_object_unref(address);
  g_object_unref(loopback);
  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  g_main_loop_run(loop);
  return 0;
}
