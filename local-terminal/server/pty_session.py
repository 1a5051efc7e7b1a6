"""A command on the far side of a pseudo-terminal of its own, driven from asyncio."""

import asyncio
import errno
import os
import signal
import termios

CHUNK = 64 * 1024
# How long a command may take to leave after its terminal hangs up before it is killed.
HANGUP_GRACE_S = 2.0


class PtySession:
    """One command whose standard input, output and error are the shell side of a new
    pseudo-terminal, which is also the controlling terminal of a session the command
    leads. Keys written here reach it as a user's typing would, with Ctrl+C and the
    like turned into signals by the terminal; what it writes comes back from read()."""

    def __init__(self, argv, env, cwd, size):
        """Starts `argv` in `cwd` with `env`, on a terminal of `size` (rows, columns)."""
        master, shell_side = os.openpty()
        termios.tcsetwinsize(master, size)
        pid = os.fork()
        if pid == 0:
            os.close(master)
            self._become_command(argv, env, cwd, shell_side)
        os.close(shell_side)
        os.set_blocking(master, False)
        self.pid = pid
        self.exit_status = None
        self._master = master
        self._exit_watch = os.pidfd_open(pid)

    @staticmethod
    def _become_command(argv, env, cwd, shell_side):
        # Runs in the child between fork and exec; whatever happens it must not return.
        try:
            # Python ignores these for itself, and an ignored signal stays ignored
            # across exec; the command gets the defaults every program expects.
            for number in (signal.SIGPIPE, signal.SIGXFSZ):
                signal.signal(number, signal.SIG_DFL)
            os.login_tty(shell_side)
            os.chdir(cwd)
            os.execvpe(argv[0], argv, env)
        except OSError as error:
            os.write(2, f"cannot start {argv[0]}: {error.strerror}\r\n".encode())
        finally:
            os._exit(127)

    async def read(self):
        """The command's next output, or None once it has exited and everything it
        wrote before has been read."""
        while self._master is not None:
            try:
                data = os.read(self._master, CHUNK)
                if data:
                    return data
                await self._wait_for_exit()
                return None
            except BlockingIOError:
                if self.exit_status is not None:
                    return None
            except OSError as error:
                # EIO: nothing holds the shell side open any more.
                if error.errno != errno.EIO:
                    raise
                await self._wait_for_exit()
                return None
            await self._wait_for_output_or_exit()
            self._note_exit_if_done()
        return None

    async def write(self, data):
        """Types `data`, waiting while the terminal's input queue is full."""
        while data and self._master is not None:
            try:
                data = data[os.write(self._master, data) :]
            except BlockingIOError:
                await self._wait_for(self._master, writing=True)
            except OSError as error:
                if error.errno != errno.EIO:
                    raise
                return

    def resize(self, size):
        """Gives the terminal `size` (rows, columns); the command hears of it by SIGWINCH."""
        if self._master is not None:
            termios.tcsetwinsize(self._master, size)

    async def end(self):
        """Hangs up the terminal, as closing a terminal window does, and waits for the
        command to leave, killing its whole process group if it will not."""
        if self._master is not None:
            os.close(self._master)
            self._master = None
        try:
            await asyncio.wait_for(self._wait_for_exit(), HANGUP_GRACE_S)
        except asyncio.TimeoutError:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            await self._wait_for_exit()
        if self._exit_watch is not None:
            os.close(self._exit_watch)
            self._exit_watch = None

    async def _wait_for_exit(self):
        while not self._note_exit_if_done():
            await self._wait_for(self._exit_watch)

    def _note_exit_if_done(self):
        if self.exit_status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.exit_status = os.waitstatus_to_exitcode(status)
        return self.exit_status is not None

    async def _wait_for_output_or_exit(self):
        output = asyncio.ensure_future(self._wait_for(self._master))
        exit_ = asyncio.ensure_future(self._wait_for(self._exit_watch))
        try:
            await asyncio.wait((output, exit_), return_when=asyncio.FIRST_COMPLETED)
        finally:
            output.cancel()
            exit_.cancel()

    @staticmethod
    async def _wait_for(fd, writing=False):
        loop = asyncio.get_running_loop()
        ready = loop.create_future()
        watch, unwatch = (
            (loop.add_writer, loop.remove_writer)
            if writing
            else (loop.add_reader, loop.remove_reader)
        )
        watch(fd, lambda: ready.done() or ready.set_result(None))
        try:
            await ready
        finally:
            unwatch(fd)
