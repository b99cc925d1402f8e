;;; driver.el --- Emacs in batch, used through vornak-stage.el  -*- lexical-binding: t -*-

;; Opens the planted stage in vornak-stage-mode with Eglot, as an author does,
;; and writes into $VORNAK_OUT what the editor then shows (Flymake's findings,
;; a wait's hover, the text after a quick fix and its findings, the games the
;; play commands started) for editor_test.sh to hold against the checker.  What
;; only the editor knows (the mode, its colours of the game's kinds, one server
;; for a folder) it checks itself, into $VORNAK_OUT/failures.
;;   VORNAK_CLIENT=... VORNAK_CHECK=... (as editor_test.sh sets them) emacs --batch -l driver.el

;;; Code:

(package-initialize)
(add-to-list 'load-path (getenv "VORNAK_CLIENT"))
(require 'vornak-stage)
(require 'subr-x)

(defvar driver-failures nil)
(defun driver-fail (text) (push text driver-failures))

(defun driver-write (name lines)
  (with-temp-file (expand-file-name name (getenv "VORNAK_OUT"))
    (set-buffer-file-coding-system 'utf-8-unix)
    (dolist (line lines) (insert line "\n"))))

(defun driver-idle ()
  "Run the idle timers that an author's pause would run.
In batch Emacs never waits for a key, so it is never idle by itself."
  (dolist (timer (copy-sequence timer-idle-list)) (timer-event-handler timer)))

(defun driver-wait-for (what check)
  "Wait until CHECK gives non-nil, polling; give up saying WHAT after 20 s."
  (let ((deadline (+ (float-time) 20)) result)
    (while (not (setq result (funcall check)))
      (when (> (float-time) deadline) (error "Timed out waiting for %s" what))
      (driver-idle)
      (accept-process-output nil 0.01))
    result))

(defun driver-findings ()
  "Flymake's findings as the checker prints them, the column in bytes from 1."
  (let (rows)
    (dolist (found (flymake-diagnostics))
      (let ((begin (flymake-diagnostic-beg found))
            (text (flymake-diagnostic-text found)))
        ;; Eglot shows the message as "SOURCE [CODE]: MESSAGE".
        (unless (string-match "\\`vornak-check \\[\\([a-z0-9-]+\\)\\]: \\(\\(?:.\\|\n\\)*\\)\\'" text)
          (driver-fail (format "a finding shown as %S" text)))
        (save-excursion
          (goto-char begin)
          (push (format "%d:%d: %s: %s [%s]" (line-number-at-pos)
                        (1+ (string-bytes (buffer-substring-no-properties (line-beginning-position) begin)))
                        (string-remove-prefix "eglot-" (symbol-name (flymake-diagnostic-type found)))
                        (match-string 2 text) (match-string 1 text))
                rows))))
    rows))

(defun driver-has-finding (code line)
  (cl-some (lambda (found)
             (and (string-match-p (format "\\[%s\\]" code) (flymake-diagnostic-text found))
                  (= line (line-number-at-pos (flymake-diagnostic-beg found)))))
           (flymake-diagnostics)))

(defvar driver-plays nil)
(defun driver-played (label)
  "Wait for the stand-in game's record of its arguments and keep it under LABEL."
  (let* ((folder (getenv "VORNAK_PLAYS"))
         (recorded (driver-wait-for (format "the game for %s" label)
                                    (lambda () (car (directory-files folder t "\\`[^.]"))))))
    (push (string-join (cons label (split-string (with-temp-buffer
                                                   (insert-file-contents recorded)
                                                   (buffer-string))
                                                 "\n" t))
                       "\t")
          driver-plays)
    (delete-file recorded)))

(defun driver-open (file)
  (find-file file)
  (unless (eq major-mode 'vornak-stage-mode) (driver-fail (format "%s is in %s" file major-mode)))
  ;; What the end of the command that opened the file and the redisplay after it
  ;; run, which batch Emacs does not: there eglot-ensure connects, and Flymake
  ;; starts once the buffer is shown.
  (run-hooks 'post-command-hook)
  (run-window-configuration-change-hook)
  (driver-wait-for (format "the findings of %s" file) #'flymake-diagnostics)
  (current-buffer))

(defun driver-goto-line (line)
  (goto-char (point-min))
  (forward-line (1- line)))

(defun driver-code-action (line choose)
  "Take the code action of LINE whose title CHOOSE accepts, from the menu."
  (driver-goto-line line)
  ;; As if from the keyboard: a pick from the minibuffer, not a mouse menu.
  (let ((last-nonmenu-event ?\r)
        (completing-read-function
         (lambda (_prompt items &rest _)
           (or (seq-find choose (mapcar #'car items))
               (error "No such action among %S" (mapcar #'car items))))))
    (eglot-code-actions (line-beginning-position) (line-end-position) nil t)))

(defun driver-game-kinds ()
  "The game's kinds, as vornak-check --facts lists them: alists of name and class."
  (let ((facts (with-temp-buffer
                 (call-process (getenv "VORNAK_CHECK") nil t nil "--facts")
                 (json-parse-string (buffer-string) :object-type 'alist))))
    (append (alist-get 'spawnKinds facts) nil)))

(defun driver-check-colours ()
  "A line of each of the game's kinds takes the face of its class; any other type a drifter's."
  (let ((kinds (driver-game-kinds)))
    (with-temp-buffer
      (vornak-stage-mode)
      (dolist (kind kinds) (insert (alist-get 'name kind) "/1/2/3/4/5\n"))
      (insert "Core/1/2/3/4/5\n")
      (font-lock-ensure)
      (goto-char (point-min))
      (dolist (kind (append kinds '(((name . "Core") (class . "drifts")))))
        (let ((want (alist-get (intern (alist-get 'class kind)) vornak-stage-class-faces))
              (got (get-text-property (point) 'face)))
          (unless (and want (eq got want))
            (driver-fail (format "the type %s is coloured %S, not %S" (alist-get 'name kind) got want))))
        (forward-line 1)))))

(defun driver-main ()
  (setq vornak-stage-check-program (getenv "VORNAK_CHECK")
        vornak-stage-game-program (getenv "VORNAK_GAME"))
  (driver-check-colours)
  (add-hook 'vornak-stage-mode-hook #'eglot-ensure)
  (driver-open (getenv "VORNAK_STAGE"))
  (driver-write "findings" (driver-findings))

  ;; The wait of line 10, as Eldoc asks Eglot for it.
  (driver-goto-line 10)
  (let (hover)
    (eglot-hover-eldoc-function (lambda (text &rest _) (setq hover text)))
    (driver-wait-for "the hover" (lambda () hover))
    (driver-write "hover" (list hover)))

  ;; The "did you mean 'Direct'" of line 2, Eglot's quick fix.
  (driver-goto-line 2)
  (eglot-code-actions (line-beginning-position) (line-end-position) "quickfix" t)
  (driver-wait-for "the typo of line 2 to go" (lambda () (not (driver-has-finding "type-typo" 2))))
  (let ((coding-system-for-write 'utf-8-unix))
    (write-region nil nil (expand-file-name "fixed.lvl" (getenv "VORNAK_OUT"))))
  (driver-write "fixed.findings" (driver-findings))

  ;; Play from here: the action on line 9, and the command on line 5.
  (driver-code-action 9 (lambda (title) (string-prefix-p "\u25B6 Play from line 9" title)))
  (driver-played "action")
  (driver-goto-line 5)
  (vornak-stage-play-from-here)
  (driver-played "command")

  ;; One server for the folder, another for a folder of its own.
  (let ((first (eglot-current-server)))
    (driver-open (getenv "VORNAK_NEIGHBOUR"))
    (unless (eq (eglot-current-server) first) (driver-fail "a second server for the same folder"))
    (driver-open (getenv "VORNAK_ODD_STAGE"))
    (when (eq (eglot-current-server) first) (driver-fail "the server of one folder took a file of another")))
  (driver-write "odd.findings" (driver-findings))
  (driver-code-action 2 (lambda (title) (string-prefix-p "\u25B6 Play from line 2" title)))
  (driver-played "odd action")
  (driver-goto-line 4)
  (vornak-stage-play-from-here)
  (driver-played "odd command")
  (driver-write "plays" (reverse driver-plays)))

(condition-case problem
    (driver-main)
  (error (driver-fail (error-message-string problem))))
(driver-write "failures" (reverse driver-failures))
;; Leave without asking about the servers' processes.
(let ((confirm-kill-processes nil))
  (kill-emacs (if driver-failures 1 0)))

;;; driver.el ends here
