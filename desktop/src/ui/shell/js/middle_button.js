// The host pastes the desktop's primary selection itself on a middle click,
// as a paste event that carries it. The engine's own middle-click paste, which
// cancelling the press and the release stops, would hand the page the
// clipboard instead and then put the selection into a text field as well. The
// page still gets the press, the release and the auxclick.
for (const type of ["mousedown", "mouseup"]) {
  addEventListener(
    type,
    (event) => {
      if (event.button === 1) event.preventDefault();
    },
    true,
  );
}
