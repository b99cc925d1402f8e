;;; vornak-stage.el --- Vornak's stage files in Emacs  -*- lexical-binding: t -*-

;; A major mode for the game's stage files (*.lvl), an Eglot entry that starts
;; the stage checker's language server for it, and a command that plays the
;; stage from the line under point.  For Emacs 28 with Eglot 1.9 (Debian 12's
;; emacs and elpa-eglot):
;;
;;   (add-to-list 'load-path "/path/to/vornak/editors/emacs")
;;   (require 'vornak-stage)
;;   (setq vornak-stage-check-program (expand-file-name "~/vornak/build/vornak-check")
;;         vornak-stage-game-program (expand-file-name "~/vornak/build/vornak"))
;;   (add-hook 'vornak-stage-mode-hook #'eglot-ensure)

;;; Code:

(require 'eglot)

(defgroup vornak-stage nil
  "Vornak's stage files."
  :group 'languages)

(defcustom vornak-stage-check-program "vornak-check"
  "The stage checker, whose --lsp is the language server: a name on PATH or a full path."
  :type 'string)

(defcustom vornak-stage-game-program "vornak"
  "The game, started for \"play from here\": a name on PATH or a full path."
  :type 'string)

(defconst vornak-stage-kinds
  '(("Direct" . fires) ("Shotgunner" . fires) ("Bullet" . bullet))
  "The game's spawn kinds and the class that colours each.
As vornak-check --facts lists them; the unit tests hold this table to it.")

(defconst vornak-stage-class-faces
  '((bullet . font-lock-builtin-face)
    (fires . font-lock-builtin-face)
    (drifts . font-lock-type-face))
  "The face of a spawn line's type, by the class of its kind.")

(defun vornak-stage--kind-keyword (kind)
  "The font lock keyword of KIND, a (NAME . CLASS) of `vornak-stage-kinds'."
  (list (concat "^&?\\(" (regexp-quote (car kind)) "\\)/")
        1 (list 'quote (cdr (assq (cdr kind) vornak-stage-class-faces)))))

(defconst vornak-stage-font-lock-keywords
  ;; The game's own order: a comment only with # as the very first character,
  ;; then a wait wherever Sleep/ stands, then the spawn line's type: one of the
  ;; game's kinds, else a drifter.
  `(("^#.*" . font-lock-comment-face)
    ("Sleep/" . font-lock-keyword-face)
    ,@(mapcar #'vornak-stage--kind-keyword vornak-stage-kinds)
    ("^&?\\([^/#\n][^/\n]*\\)/" 1 ',(cdr (assq 'drifts vornak-stage-class-faces)))))

;;;###autoload
(define-derived-mode vornak-stage-mode prog-mode "Vornak stage"
  "Major mode for Vornak's stage files."
  (setq-local comment-start "#")
  (setq-local comment-start-skip "^#+ *")
  ;; Font lock's own comment search would take a # anywhere; the game does not.
  (setq-local font-lock-defaults '(vornak-stage-font-lock-keywords t)))

;;;###autoload
(add-to-list 'auto-mode-alist '("\\.lvl\\'" . vornak-stage-mode))

;; A server class of its own, so that the checker's play command runs here: the
;; server names it and starts nothing.
(defclass vornak-stage-server (eglot-lsp-server) ()
  :documentation "The stage checker's language server.")

(defun vornak-stage--contact (_interactive)
  "How Eglot starts the checker, read when it starts it."
  (list 'vornak-stage-server vornak-stage-check-program "--lsp"))

(add-to-list 'eglot-server-programs '(vornak-stage-mode . vornak-stage--contact))

(defun vornak-stage-play (file &optional line)
  "Start the game on FILE, from LINE when given.
The arguments go to the game as a list, never through a shell, so
that no file name can change what runs."
  (make-process
   :name "vornak"
   :buffer nil
   :noquery t
   :connection-type 'pipe
   :command (append (list vornak-stage-game-program "--stage-file" file)
                    (and line (list "--from-line" (number-to-string line))))))

(cl-defmethod eglot-execute-command ((_server vornak-stage-server) command arguments)
  "Run the checker's vornak.playFromLine with ARGUMENTS [FILE LINE]."
  (if (eq command 'vornak.playFromLine)
      (vornak-stage-play (aref arguments 0) (aref arguments 1))
    (cl-call-next-method)))

(defun vornak-stage-play-from-here ()
  "Play the stage from the line under point (the file, saved first)."
  (interactive)
  (unless buffer-file-name (user-error "This buffer has no file to play"))
  ;; The game plays the file, not the buffer.
  (when (buffer-modified-p) (save-buffer))
  (vornak-stage-play (expand-file-name buffer-file-name) (line-number-at-pos)))

(define-key vornak-stage-mode-map (kbd "C-c C-c") #'vornak-stage-play-from-here)

(provide 'vornak-stage)
;;; vornak-stage.el ends here
