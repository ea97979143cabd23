/*
 * Maps a context menu entry to its fixed Portuguese label. In the GTK manner, an underscore stands
 * before the letter that serves as the entry's mnemonic. The returned views point at string
 * literals, so a caller may keep them for as long as the program runs. The label depends on the
 * entry alone: whether media is playing, muted or looping cannot alter it here.
 */
#include "shell/context_menu.hpp"

namespace shell {

std::string_view context_entry_label(ContextEntry entry) {
  // There is no default case, so a compiler that checks switches over enums can point out an entry
  // added without a label.
  switch (entry) {
    case ContextEntry::open_link:
      return "_Abrir o link";
    case ContextEntry::open_link_in_new_window:
      return "Abrir o link em uma _nova janela";
    case ContextEntry::download_link:
      return "_Baixar o arquivo do link";
    case ContextEntry::copy_link:
      return "Copiar o _endereço do link";
    case ContextEntry::open_image_in_new_window:
      return "Abrir a _imagem em uma nova janela";
    case ContextEntry::download_image:
      return "_Salvar a imagem";
    case ContextEntry::copy_image:
      return "Copiar a i_magem";
    // D is marked because copy_link already uses E, which keeps the two apart when one menu shows
    // both.
    case ContextEntry::copy_image_address:
      return "Copiar o en_dereço da imagem";
    case ContextEntry::open_frame_in_new_window:
      return "Abrir o _quadro em uma nova janela";
    case ContextEntry::back:
      return "_Voltar";
    case ContextEntry::forward:
      return "_Avançar";
    case ContextEntry::stop:
      return "_Parar";
    case ContextEntry::reload:
      return "_Recarregar";
    case ContextEntry::copy:
      return "_Copiar";
    case ContextEntry::cut:
      return "Recor_tar";
    // Copy has the C, so paste is marked on its second letter.
    case ContextEntry::paste:
      return "C_olar";
    case ContextEntry::paste_as_plain_text:
      return "Colar como te_xto simples";
    case ContextEntry::delete_selection:
      return "_Excluir";
    case ContextEntry::select_all:
      return "_Selecionar tudo";
    case ContextEntry::insert_emoji:
      return "Inserir e_moji";
    // The one label without a mnemonic.
    case ContextEntry::no_guesses_found:
      return "Nenhuma sugestão";
    case ContextEntry::ignore_spelling:
      return "_Ignorar a grafia";
    case ContextEntry::learn_spelling:
      return "_Aprender a grafia";
    case ContextEntry::ignore_grammar:
      return "Ignorar a _gramática";
    case ContextEntry::font_menu:
      return "_Fonte";
    case ContextEntry::bold:
      return "_Negrito";
    case ContextEntry::italic:
      return "_Itálico";
    case ContextEntry::underline:
      return "_Sublinhado";
    case ContextEntry::outline:
      return "_Contorno";
    case ContextEntry::open_video_in_new_window:
      return "Abrir o _vídeo em uma nova janela";
    case ContextEntry::open_audio_in_new_window:
      return "Abrir o á_udio em uma nova janela";
    case ContextEntry::copy_video_link:
      return "Copiar o _endereço do vídeo";
    case ContextEntry::copy_audio_link:
      return "Copiar o _endereço do áudio";
    case ContextEntry::toggle_media_controls:
      return "Mostrar os _controles";
    case ContextEntry::toggle_media_loop:
      return "Repe_tir";
    case ContextEntry::enter_video_fullscreen:
      return "Tela c_heia";
    case ContextEntry::play:
      return "_Reproduzir";
    case ContextEntry::pause:
      return "_Pausar";
    case ContextEntry::mute:
      return "_Sem som";
    case ContextEntry::download_video:
      return "_Baixar o vídeo";
    case ContextEntry::download_audio:
      return "_Baixar o áudio";
  }
  // Reached only for a value outside the cases above, which gets an empty label.
  return "";
}

}  // namespace shell
